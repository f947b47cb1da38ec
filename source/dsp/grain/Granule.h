// One grain: a short, windowed read of a recorded signal, added to one output channel.
#pragma once

class Window;

namespace Grain
{
class Source;

struct Granule
{
    double sourceStart = 0.0; // source position of the first sample read
    double sourceSpan = 0.0;  // source samples covered over the whole duration; negative plays backwards
    double startTime = 0.0;   // output sample at which the grain starts, relative to the current block
    double duration = 0.0;    // output samples the grain lasts
    Window* window = nullptr;
    Source* source = nullptr;
    int channel = 0;
    float gain = 1.0f; // 0 keeps a dropped grain's place in time without sounding
    bool started = false;
};
} // namespace Grain
