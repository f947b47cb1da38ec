// Plays the pool's active granules into the output.
#include "dsp/grain/Renderer.h"

#include "dsp/Window.h"
#include "dsp/grain/Source.h"

namespace Grain
{
Renderer::Renderer (int channels, std::shared_ptr<Interpolator> interp, std::shared_ptr<Pool> granulePool, int smoothingSamples)
    : interpolator (std::move (interp)),
      pool (std::move (granulePool)),
      numChannels (channels)
{
    gain.reset (smoothingSamples);
    gain.setTarget (1.0f);
}

void Renderer::process (int numSamples, float* const* channels)
{
    if (numSamples <= 0)
        return;

    auto& granules = *pool;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto t = static_cast<double> (i);
        const auto g = gain.getNextValue();
        size_t j = 0;

        while (j < granules.getNumActive())
        {
            auto* s = granules.getActive (j);
            const auto end = s->startTime + s->duration;

            // Released after the last sample before its end, so a grain that starts between two samples
            // still plays its whole window and four overlapping grains keep adding up to a flat gain.
            const auto isOver = t + 1.0 >= end;

            if (! s->started)
            {
                if (t >= s->startTime && t < s->startTime + 1.0)
                {
                    granules.markStarted (s);
                }
                else
                {
                    // A start that was passed without being reached is released silently.
                    // A refused release moves on, or the same granule would be met forever.
                    if (! (isOver && granules.release (j)))
                        ++j;

                    continue;
                }
            }

            if (s->source != nullptr && s->window != nullptr && s->channel >= 0 && s->channel < numChannels)
            {
                // The window follows the time played, so a grain that reads one spot still fades.
                const auto fraction = end != s->startTime ? (t - s->startTime) / s->duration : 0.0;
                auto p = s->sourceStart + fraction * s->sourceSpan;

                const auto size = s->source->getSize();
                const auto length = static_cast<double> (size);

                if (p >= length)
                    p -= length;
                else if (p < 0.0)
                    p += length;

                const auto v = interpolator->interpolate (size, p, s->source->getData());
                const auto w = s->window->getValue (static_cast<float> (fraction));
                channels[s->channel][i] += v * w * s->gain * g;
            }

            if (! (isOver && granules.release (j)))
                ++j;
        }
    }

    // Start times stay relative to the next block.
    for (size_t j = 0; j < granules.getNumActive(); ++j)
        granules.getActive (j)->startTime -= numSamples;
}
} // namespace Grain
