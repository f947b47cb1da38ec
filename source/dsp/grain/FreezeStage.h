// The freeze engine as the processor holds it: the freeze extractor and the synth that renders its grains.
#pragma once

#include "dsp/Interpolator.h"
#include "dsp/grain/FreezeExtractor.h"
#include "dsp/grain/Synth.h"

#include <memory>

struct FreezeStage
{
    // grainsPerChannel granules per channel and bufferSize samples of recording per channel.
    // The output is the grains alone (dry level 0), scaled so that four overlapping windows add
    // up to unity gain. The grains are read through interpolator, whose look-ahead the extractor
    // respects. Throws std::invalid_argument unless numChannels is 1 or 2.
    FreezeStage (int sampleRate, int numChannels, int grainsPerChannel, int bufferSize,
                 std::shared_ptr<Interpolator> interpolator);

    std::shared_ptr<Grain::FreezeExtractor> extractor;
    std::shared_ptr<Grain::Synth> synth;
};
