// The freeze engine as the processor holds it: the freeze extractor and the synth that renders its grains.
#include "dsp/grain/FreezeStage.h"

FreezeStage::FreezeStage (int sampleRate, int numChannels, int grainsPerChannel, int bufferSize,
                          std::shared_ptr<Interpolator> interpolator) :
    extractor (
        std::make_shared<Grain::FreezeExtractor> (sampleRate, numChannels, bufferSize, interpolator->getLookahead())),
    synth (std::make_shared<Grain::Synth> (numChannels, grainsPerChannel, extractor, std::move (interpolator), 0))
{
    synth->setDryLevel (0.0f);

    auto& window = extractor->getWindow();
    const auto overlapSum =
        window.getValue (0.0f) + window.getValue (0.25f) + window.getValue (0.5f) + window.getValue (0.75f);
    synth->setGrainLevel ((1.0f / overlapSum) * 100.0f);
}
