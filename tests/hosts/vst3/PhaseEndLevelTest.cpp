// A held note through the hosted plug-in, heard as a level meter would show it: the attack and the release end
// without a jump in level.
#include "vst3/HostedPluginTest.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 480;
constexpr int windowSize = 480; // 10 ms

// The largest change of a channel's level between neighbouring windows, in dB, among the windows from first to
// last (window indices, counted from the start).
double largestStep (const std::vector<double>& levels, int first, int last)
{
    auto largest = 0.0;

    for (auto w = first + 1; w <= last; ++w)
        largest = std::max (largest, std::abs (levels[(size_t) w] - levels[(size_t) w - 1]));

    return largest;
}
} // namespace

using PhaseEndLevelTest = HostedPluginTest;

TEST_F (PhaseEndLevelTest, AHeldNotesAttackAndReleaseEndWithoutALevelJump)
{
    ASSERT_TRUE (plugin->prepare (juce::AudioChannelSet::stereo(), sampleRate, blockSize));
    plugin->setParameter ("Void", 1.0f);
    plugin->setParameter ("Sigil Enable", 0.0f);

    // B2, the top of the lowest octave: "X" 100, "Y" 0, so the freeze plays long grains at density 1 and gives
    // a steady tone back steady. Held from 2 s to 6 s with the default 1000 ms attack and 1500 ms release.
    const auto noteOn = (int64_t) (2.0 * sampleRate), noteOff = (int64_t) (6.0 * sampleRate);
    const auto attackEnd = (int) (3.0 * sampleRate) / windowSize, releaseEnd = (int) (7.5 * sampleRate) / windowSize;

    // A 1 kHz tone in antiphase: pure side, so the stereo width shows in the level.
    std::vector<double> levels[2];
    juce::AudioBuffer<float> buffer (2, blockSize);
    double energy[2] = {};

    for (int64_t start = 0; start < (int64_t) (9.0 * sampleRate); start += blockSize)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            const auto s =
                0.05f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * (double) ((start + i) % 48) / 48.0);
            buffer.setSample (0, i, s);
            buffer.setSample (1, i, -s);
        }

        juce::MidiBuffer midi;

        if (start == noteOn)
            midi.addEvent (juce::MidiMessage::noteOn (1, 47, (juce::uint8) 100), 0);

        if (start == noteOff)
            midi.addEvent (juce::MidiMessage::noteOff (1, 47), 0);

        plugin->process (buffer, midi);

        for (int c = 0; c < 2; ++c)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                energy[c] += (double) buffer.getSample (c, i) * buffer.getSample (c, i);

                if ((start + i + 1) % windowSize == 0)
                {
                    levels[c].push_back (10.0 * std::log10 (energy[c] / windowSize + 1.0e-20));
                    energy[c] = 0.0;
                }
            }
        }
    }

    // A phase ends with the run in which its length is passed: within a block (and the limiter's delay) after
    // its nominal time. Over the 200 ms that follow, the level may move as much as in the 200 ms before, and a
    // little more.
    for (const auto end : { attackEnd, releaseEnd })
    {
        for (int c = 0; c < 2; ++c)
        {
            SCOPED_TRACE ((end == attackEnd ? "attack's end, channel " : "release's end, channel ") + juce::String (c));
            const auto before = largestStep (levels[c], end - 20, end - 1);
            const auto across = largestStep (levels[c], end - 1, end + 20);
            EXPECT_LE (across, before + 0.5) << "largest step in dB before " << before << ", across " << across;
        }
    }
}
