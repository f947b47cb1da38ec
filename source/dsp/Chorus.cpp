// A two-voice chorus per channel, one voice swept and one fixed, the second channel's wet signal inverted.
#include "dsp/Chorus.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float sweptBaseSeconds = 0.00666f;
constexpr float fixedDelaySeconds = 0.010776106f;
constexpr float sweepSeconds = 0.001618034f;
constexpr float voiceRate = 0.20225425f;

// Keeps every delay length a meaningful int.
float usableSampleRate (float sampleRate)
{
    // A NaN fails both comparisons and becomes 1.
    return sampleRate >= 1.0f ? (sampleRate <= 10000000.0f ? sampleRate : 10000000.0f) : 1.0f;
}
} // namespace

Chorus::Chorus (int numChannels, float requestedSampleRate)
{
    const auto sampleRate = usableSampleRate (requestedSampleRate);
    // A negative channel count gives no voices, so process then touches no channel.
    const auto channels = numChannels > 0 ? numChannels : 0;
    const auto rateInt = static_cast<int> (sampleRate);

    voices.resize (static_cast<size_t> (channels));
    mix.resize (static_cast<size_t> (channels));

    // The swept voice's deepest delay is its base plus the full depth, read with one neighbour;
    // its buffer holds all of that so the sweep never wraps onto the newest samples.
    const auto sweptBase = static_cast<int> (static_cast<float> (rateInt) * sweptBaseSeconds);
    const auto sweepDepth = sampleRate * sweepSeconds / voiceRate;
    const auto sweptLength = sweptBase + static_cast<int> (std::ceil (sweepDepth)) + 2;
    // At 44100 Hz the base is 293 samples, the depth rounds up to 353, the length is 648 and the
    // maximum delay max(293, 324) = 324.
    const auto sweptMaxDelay = std::max (static_cast<int> (sampleRate * sweptBaseSeconds), (sweptLength + 1) / 2);

    for (int c = 0; c < channels; ++c)
    {
        // Each channel's mix glides over 2 ms (88 samples at 44100 Hz) and starts heading for half
        // wet.
        mix[static_cast<size_t> (c)].reset (static_cast<int> (sampleRate * 0.002f));
        mix[static_cast<size_t> (c)].setTarget (0.5f);

        auto swept = std::make_shared<WowDelay> (rateInt, sweptMaxDelay);
        // The fixed voice may reach twice the swept base (587 samples at 44100 Hz) and sits at
        // 475.
        auto fixed = std::make_shared<WowDelay> (rateInt, static_cast<int> (2.0f * (sampleRate * sweptBaseSeconds)));

        swept->setBaseDelay (sweptBase);
        fixed->setBaseDelay (static_cast<int> (static_cast<float> (rateInt) * fixedDelaySeconds));

        swept->setRate (voiceRate);
        fixed->setRate (voiceRate);

        const auto m = sampleRate * sweepSeconds;
        // At 44100 Hz m is about 71.4, so the depth is about 352.8 unless the swept line holds no
        // more than m samples.
        swept->setDepth (m >= static_cast<float> (swept->getCapacity()) ? static_cast<float> (swept->getCapacity() - 1)
                                                                        : m / swept->getRate());

        voices[static_cast<size_t> (c)].reserve (2);
        voices[static_cast<size_t> (c)].push_back (std::move (swept));
        voices[static_cast<size_t> (c)].push_back (std::move (fixed));
    }
}

void Chorus::process (float** channels, int numSamples)
{
    // channels must hold at least as many pointers as there were channels at construction.
    for (size_t c = 0; c < voices.size(); ++c)
    {
        auto& swept = *voices[c][0];
        auto& fixed = *voices[c][1];
        auto& wet = mix[c];
        auto* samples = channels[c];
        // Only channel index 1 is inverted; any further channels keep the wet sign.
        const auto sign = c == 1 ? -1.0f : 1.0f;

        for (int j = 0; j < numSamples; ++j)
        {
            const auto dry = samples[j];
            const auto sum = swept.process (dry) + fixed.process (dry);
            const auto g = wet.getNextValue();
            // The two voices are averaged, then g crossfades: g = 0 passes the dry sample, g = 1
            // only the signed wet average.
            samples[j] = sign * (sum * 0.5f) * g + (1.0f - g) * dry;
        }
    }
}

void Chorus::setMix (float amount)
{
    for (auto& smoother : mix)
        smoother.setTarget (amount);
}

void Chorus::setMixSmoothing (int samples)
{
    for (auto& smoother : mix)
        smoother.reset (samples);
}

bool Chorus::hasMixArrived() const
{
    // The comparison is exact, so a channel counts only once its value equals the target; with no
    // channels this is true.
    return std::all_of (mix.begin(), mix.end(),
                        [] (const auto& smoother) { return smoother.current == smoother.target; });
}
