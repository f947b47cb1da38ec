// The Hann window: a raised cosine from 0 through 1 at the middle back to 0.
#pragma once

#include "dsp/Window.h"

class HannWindow : public Window
{
public:
    // 0 outside [0, 1].
    float getValue (float x) override;
};
