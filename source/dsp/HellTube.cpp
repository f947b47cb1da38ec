// A tube-style shaper: the dry input, driven and offset by two LFOs, bends the chain's signal through an arc tangent.
#include "dsp/HellTube.h"

HellTube::HellTube (float rate) : lfoA (rate), lfoB (rate), sampleRate (rate)
{
    lfoA.setWaveform (LFO::triangle);
    lfoB.setWaveform (LFO::sine);
    lfoA.setRate (100.0f);
}
