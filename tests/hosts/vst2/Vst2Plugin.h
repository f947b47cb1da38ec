// The built VST2 module driven through its entry point and dispatcher, as a VST2 host drives it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AEffect;

/** One instance of the plug-in, opened on a host that answers only the format's version. No framework hosting: the
    framework's VST2 host, built with the FST headers, corrupts memory when it sets speaker arrangements. */
class Vst2Plugin
{
public:
    /** The module under test, given to the test program on its command line. */
    static std::string modulePath;

    /** Loads the module (once) and opens a new instance; on failure returns nullptr and says why in error. */
    static std::unique_ptr<Vst2Plugin> open (std::string& error);

    ~Vst2Plugin();

    int getNumParameters() const;
    std::string getParameterName (int index);

    /** The index of the parameter of this name, or -1. */
    int findParameter (const std::string& name);

    float getParameter (int index) const;
    void setParameter (int index, float normalisedValue);

    /** The value's text as the host shows it (effGetParamDisplay). */
    std::string getParameterDisplay (int index);

    /** Sets the parameter from a typed text (effString2Parameter). */
    void setParameterFromText (int index, const std::string& text);

    /** The state a host stores with its project (effGetChunk, as a bank). */
    std::vector<uint8_t> getChunk();

    /** Opens a project that holds this state (effSetChunk, as a bank). */
    void setChunk (const std::vector<uint8_t>& chunk);

    Vst2Plugin (const Vst2Plugin&) = delete;
    Vst2Plugin& operator= (const Vst2Plugin&) = delete;

private:
    explicit Vst2Plugin (AEffect* openedEffect) : effect (openedEffect) {}
    intptr_t dispatch (int opcode, int index, intptr_t value, void* pointer);

    AEffect* effect;
};
