// The Hann window: a raised cosine from 0 through 1 at the middle back to 0.
#include "dsp/HannWindow.h"

#include <cmath>

float HannWindow::getValue (float x)
{
    if (x < 0.0f || x > 1.0f)
        return 0.0f;

    return 0.5f - std::cos (6.2831855f * x) * 0.5f;
}
