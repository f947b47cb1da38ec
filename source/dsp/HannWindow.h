// The Hann window: a raised cosine from 0 through 1 at the middle back to 0.
#pragma once

#include "dsp/Trigonometry.h"
#include "dsp/Window.h"

#include <cmath>

class HannWindow final : public Window
{
public:
    // 0 outside [0, 1].
    float getValue (float x) override;

    // What getValue returns, for callers that know the type and read it in a hot loop.
    static float valueAt (float x)
    {
        if (x < 0.0f || x > 1.0f)
            return 0.0f;

        return 0.5f - Trigonometry::cosine (6.2831855f * x) * 0.5f;
    }
};
