// An envelope shape over [0, 1].
#pragma once

class Window
{
public:
    virtual ~Window() = default;

    // The envelope at x in [0, 1].
    virtual float getValue (float x) = 0;
};
