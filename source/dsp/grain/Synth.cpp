// Runs one block of granular synthesis: extract, apply the dry gain, render.
#include "dsp/grain/Synth.h"

namespace Grain
{
Synth::Synth (int channels, int grainsPerChannel, std::shared_ptr<Extractor> grainExtractor,
              std::shared_ptr<Interpolator> interpolator, int smoothingSamples) :
    pool (std::make_shared<Pool> (channels, grainsPerChannel)),
    renderer (channels, std::move (interpolator), pool, smoothingSamples),
    extractor (std::move (grainExtractor)),
    numChannels (channels)
{
    dryGain.reset (smoothingSamples);
    dryGain.setTarget (0.0f);

    if (extractor != nullptr)
        extractor->setPool (pool);
}

void Synth::process (int numSamples, float* const* channels)
{
    if (numSamples <= 0)
        return;

    if (extractor != nullptr)
        extractor->process (numSamples, channels);

    // One glide runs through channel 0, then on through channel 1.
    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            channels[c][i] *= dryGain.getNextValue();

    renderer.process (numSamples, channels);
}

void Synth::setDryLevel (float percent)
{
    dryGain.setTarget (percent / 100.0f);
}

void Synth::setGrainLevel (float percent)
{
    renderer.setGain (percent / 100.0f);
}
} // namespace Grain
