// The built VST2 module driven through its entry point and dispatcher, as a VST2 host drives it.
#include "vst2/Vst2Plugin.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <dlfcn.h>

// Set by the test program's main from its one command-line argument before any test runs.
// entryPoint reads it only on its first call.
std::string Vst2Plugin::modulePath;

namespace
{
using EntryPoint = AEffect* (*) (audioMasterCallback);

// The whole host callback handed to the entry point: it answers kVstVersion to audioMasterVersion
// and 0 to every other opcode.
t_fstPtrInt answerVersionOnly (AEffect*, int opcode, int, t_fstPtrInt, void* const, float)
{
    return opcode == audioMasterVersion ? kVstVersion : 0;
}

// The module stays loaded until the program ends, as a host keeps a module its projects use.
EntryPoint entryPoint (std::string& error)
{
    // As a static local, the module is loaded on the first call and every later call reuses that
    // handle. If the first load fails, the handle stays null and every later open fails too.
    // RTLD_NOW resolves all symbols at load, so a missing one fails here rather than in the middle
    // of a test.
    static void* const module = dlopen (Vst2Plugin::modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (module == nullptr)
    {
        error = "cannot load " + Vst2Plugin::modulePath;
        return nullptr;
    }

    // When the symbol is absent, error is set and a null EntryPoint is returned, which open treats
    // as failure.
    auto* symbol = dlsym (module, "VSTPluginMain");

    if (symbol == nullptr)
        error = "no VSTPluginMain in " + Vst2Plugin::modulePath;

    return reinterpret_cast<EntryPoint> (symbol);
}
} // namespace

std::unique_ptr<Vst2Plugin> Vst2Plugin::open (std::string& error)
{
    const auto main = entryPoint (error);

    if (main == nullptr)
        return nullptr;

    auto* effect = main (answerVersionOnly);

    // The magic check rejects anything returned that does not carry the AEffect signature.
    if (effect == nullptr || effect->magic != kEffectMagic)
    {
        error = "the entry point gave no plug-in";
        return nullptr;
    }

    // The constructor is private, so the instance is built with new here rather than with
    // make_unique.
    std::unique_ptr<Vst2Plugin> plugin (new Vst2Plugin (effect));
    // effOpen is sent before the instance is handed out, and the destructor's effClose pairs with
    // it.
    plugin->dispatch (effOpen, 0, 0, nullptr);
    return plugin;
}

Vst2Plugin::~Vst2Plugin()
{
    dispatch (effClose, 0, 0, nullptr);
}

intptr_t Vst2Plugin::dispatch (int opcode, int index, intptr_t value, void* pointer)
{
    return effect->dispatcher (effect, opcode, index, value, pointer, 0.0f);
}

int Vst2Plugin::getNumParameters() const
{
    return effect->numParams;
}

std::string Vst2Plugin::getParameterName (int index)
{
    // The buffer is zero-filled, so the returned string is terminated even if the plug-in writes
    // nothing.
    char name[256] = {};
    dispatch (effGetParamName, index, 0, name);
    return name;
}

int Vst2Plugin::findParameter (const std::string& name)
{
    // This is a linear search returning the first exact match. Each step dispatches
    // effGetParamName, so the cost grows with the parameter count.
    for (int i = 0; i < getNumParameters(); ++i)
        if (getParameterName (i) == name)
            return i;

    return -1;
}

float Vst2Plugin::getParameter (int index) const
{
    return effect->getParameter (effect, index);
}

void Vst2Plugin::setParameter (int index, float normalisedValue)
{
    effect->setParameter (effect, index, normalisedValue);
}

std::string Vst2Plugin::getParameterDisplay (int index)
{
    char text[256] = {};
    dispatch (effGetParamDisplay, index, 0, text);
    return text;
}

void Vst2Plugin::setParameterFromText (int index, const std::string& text)
{
    // The const_cast is needed only because the dispatcher takes void*. The string outlives the
    // call.
    dispatch (effString2Parameter, index, 0, const_cast<char*> (text.c_str()));
}

std::vector<uint8_t> Vst2Plugin::getChunk()
{
    void* data = nullptr;
    // The plug-in writes into data a pointer to memory it holds and returns the size. The bytes
    // are copied out at once, so the vector does not depend on that memory.
    const auto size = dispatch (effGetChunk, 0, 0, &data);

    // A null pointer or a size of zero or less gives an empty chunk.
    if (data == nullptr || size <= 0)
        return {};

    const auto* bytes = static_cast<const uint8_t*> (data);
    return { bytes, bytes + size };
}

void Vst2Plugin::setChunk (const std::vector<uint8_t>& chunk)
{
    // The size travels in the value argument and the bytes in the pointer. Index 0 is the bank
    // form, matching getChunk.
    dispatch (effSetChunk, 0, (intptr_t) chunk.size(), const_cast<uint8_t*> (chunk.data()));
}
