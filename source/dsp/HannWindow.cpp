// The Hann window: a raised cosine from 0 through 1 at the middle back to 0.
#include "dsp/HannWindow.h"

float HannWindow::getValue (float x)
{
    return valueAt (x);
}
