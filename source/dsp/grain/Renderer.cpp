// Plays the pool's active granules into the output.
#include "dsp/grain/Renderer.h"

#include "dsp/CubicInterpolator.h"
#include "dsp/HannWindow.h"
#include "dsp/Window.h"
#include "dsp/grain/Source.h"

namespace Grain
{
namespace
{
struct AnyInterpolator
{
    Interpolator* interpolator;

    float operator() (unsigned size, double position, const float* data) const
    {
        return interpolator->interpolate (size, position, data);
    }
};

struct KnownCubic
{
    float operator() (unsigned size, double position, const float* data) const
    {
        return CubicInterpolator::valueAt (size, position, data);
    }
};

// The per-sample loop, with the interpolator's read given as a type so that the usual cubic one is inlined.
template <typename Read>
void renderGranules (Pool& granules, OnePoleSmoother& gain, int numChannels, int numSamples, float* const* channels,
                     Read read)
{
    // Grains mostly share one window and one source per channel: their type and buffer are looked up
    // when the granule's differ from the previous one's, not for every sample.
    const Window* lastWindow = nullptr;
    auto lastIsHann = false;
    const Source* lastSource = nullptr;
    const float* data = nullptr;
    unsigned size = 0;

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

            if (!s->started)
            {
                if (t >= s->startTime && t < s->startTime + 1.0)
                {
                    granules.markStarted (s);
                }
                else
                {
                    // A start that was passed without being reached is released silently.
                    // A refused release moves on, or the same granule would be met forever.
                    if (!(isOver && granules.release (j)))
                        ++j;

                    continue;
                }
            }

            // A dropped grain (gain 0) adds nothing, so its read and window are skipped.
            if (s->gain != 0.0f && s->source != nullptr && s->window != nullptr && s->channel >= 0
                && s->channel < numChannels)
            {
                if (s->source != lastSource)
                {
                    lastSource = s->source;
                    data = lastSource->getData();
                    size = lastSource->getSize();
                }

                if (s->window != lastWindow)
                {
                    lastWindow = s->window;
                    lastIsHann = dynamic_cast<const HannWindow*> (lastWindow) != nullptr;
                }

                // The window follows the time played, so a grain that reads one spot still fades.
                const auto fraction = end != s->startTime ? (t - s->startTime) / s->duration : 0.0;
                auto p = s->sourceStart + fraction * s->sourceSpan;

                const auto length = static_cast<double> (size);

                if (p >= length)
                    p -= length;
                else if (p < 0.0)
                    p += length;

                const auto v = read (size, p, data);
                const auto x = static_cast<float> (fraction);
                const auto w = lastIsHann ? HannWindow::valueAt (x) : s->window->getValue (x);
                channels[s->channel][i] += v * w * s->gain * g;
            }

            if (!(isOver && granules.release (j)))
                ++j;
        }
    }
}
} // namespace

Renderer::Renderer (int channels, std::shared_ptr<Interpolator> interp, std::shared_ptr<Pool> granulePool,
                    int smoothingSamples) :
    interpolator (std::move (interp)),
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

    if (dynamic_cast<CubicInterpolator*> (interpolator.get()) != nullptr)
        renderGranules (granules, gain, numChannels, numSamples, channels, KnownCubic{});
    else
        renderGranules (granules, gain, numChannels, numSamples, channels, AnyInterpolator{ interpolator.get() });

    // Start times stay relative to the next block.
    for (size_t j = 0; j < granules.getNumActive(); ++j)
        granules.getActive (j)->startTime -= numSamples;
}
} // namespace Grain
