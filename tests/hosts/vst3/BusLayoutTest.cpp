// Which channel layouts the plug-in accepts when a host offers them on its one input and one output bus.
// (A VST3 host may switch a bus off whatever the plug-in says, the wrapper then feeding it silence, so a
// disabled input is no question of layout here.)
#include "vst3/HostedPluginTest.h"

namespace
{
struct LayoutCase
{
    const char* description;
    juce::AudioChannelSet input, output;
    bool accepted;
};

void PrintTo (const LayoutCase& layoutCase, std::ostream* os)
{
    *os << layoutCase.description;
}

class BusLayoutTest : public HostedPluginTest, public testing::WithParamInterface<LayoutCase>
{
};
} // namespace

TEST_P (BusLayoutTest, AcceptsEqualMonoOrStereoBusesOnly)
{
    const auto& layoutCase = GetParam();
    auto& instance = plugin->getInstance();
    ASSERT_EQ (instance.getBusCount (true), 1);
    ASSERT_EQ (instance.getBusCount (false), 1);

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (layoutCase.input);
    layout.outputBuses.add (layoutCase.output);
    EXPECT_EQ (instance.checkBusesLayoutSupported (layout), layoutCase.accepted);
}

INSTANTIATE_TEST_SUITE_P (
    Layouts, BusLayoutTest,
    testing::Values (
        LayoutCase{ "stereo in, stereo out", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo(), true },
        LayoutCase{ "mono in, mono out", juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono(), true },
        LayoutCase{ "mono in, stereo out", juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo(), false },
        LayoutCase{ "stereo in, mono out", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono(), false },
        LayoutCase{ "quad in, quad out", juce::AudioChannelSet::quadraphonic(), juce::AudioChannelSet::quadraphonic(),
                    false },
        LayoutCase{ "5.1 in, 5.1 out", juce::AudioChannelSet::create5point1(), juce::AudioChannelSet::create5point1(),
                    false }));

using DefaultBusLayoutTest = HostedPluginTest;

TEST_F (DefaultBusLayoutTest, IsStereoInAndOut)
{
    auto& instance = plugin->getInstance();
    EXPECT_EQ (instance.getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (instance.getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
}
