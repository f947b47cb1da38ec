// The factory programs a VST3 host reads from the plug-in's unit information, as the VST3 validator does.
#include "vst3/HostedPluginTest.h"

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <vector>

namespace
{
// Reads every program name of every program list through the plug-in component's IUnitInfo. The framework's
// own program calls do not help here: its VST3 hosting lists programs only when there is more than one.
struct ProgramNameReader : public juce::ExtensionsVisitor
{
    void visitVST3Client (const VST3Client& client) override
    {
        using namespace Steinberg;
        auto* component = client.getIComponentPtr();
        Vst::IUnitInfo* unitInfo = nullptr;

        if (component == nullptr
            || component->queryInterface (Vst::IUnitInfo::iid, reinterpret_cast<void**> (&unitInfo)) != kResultOk
            || unitInfo == nullptr)
            return;

        hasUnitInfo = true;

        for (int32 list = 0; list < unitInfo->getProgramListCount(); ++list)
        {
            Vst::ProgramListInfo info{};

            if (unitInfo->getProgramListInfo (list, info) != kResultOk)
                continue;

            for (int32 program = 0; program < info.programCount; ++program)
            {
                Vst::String128 name{};
                const auto result = unitInfo->getProgramName (info.id, program, name);
                names.push_back (result == kResultOk ? juce::String (juce::CharPointer_UTF16 (
                                     reinterpret_cast<juce::CharPointer_UTF16::CharType*> (name)))
                                                     : juce::String ("<no answer>"));
            }
        }

        unitInfo->release();
    }

    bool hasUnitInfo = false;
    std::vector<juce::String> names;
};

using ProgramListTest = HostedPluginTest;
} // namespace

TEST_F (ProgramListTest, TheOneFactoryProgramIsNamedDefault)
{
    ProgramNameReader reader;
    plugin->getInstance().getExtensions (reader);
    ASSERT_TRUE (reader.hasUnitInfo);
    EXPECT_EQ (reader.names, std::vector<juce::String>{ "Default" });
}
