// The signal chain's settings for one run of samples, derived from the macro controls and the portal point.
#pragma once

#include <algorithm>
#include <cmath>

struct ChainValues
{
    float reverbAmount = 0.0f; // share of the reverbs added to the signal, 0 ... 1
    float widthTarget = 1.0f;  // stereo width factor while the portal enters or is inside, 1 ... 6
    float chorusMix = 0.0f;    // the chorus's wet share, taken only when the portal begins to enter
    float tubeRateA = 16.35f;  // Hz, follows the portal's X
    float tubeRateB = 4186.0f; // Hz, falls with the portal's Y
    float tubeDrive = 0.0f;
    float tubeBias = 0.0f;
    float tubeMix = 0.0f;

    // voidAmount 1 ... 33 and secret 0 ... 100 as their parameters hold them; portalX and portalY in [0, 1],
    // not mirrored by "XY invert".
    static ChainValues forRun (float voidAmount, float secret, float portalX, float portalY)
    {
        // e - 1: ln (p * (e - 1) + 1) runs from 0 to 1 as p does, rising fast at first.
        constexpr double eMinusOne = 1.7182818284590453;
        const auto logX = (float) std::log ((double) portalX * eMinusOne + 1.0);
        const auto logY = (float) std::log ((double) portalY * eMinusOne + 1.0);
        const auto v = (voidAmount - 1.0f) * 0.03125f;
        const auto s = std::max (0.5f, secret);

        ChainValues values;
        values.reverbAmount = std::clamp (v, 0.0f, 1.0f);
        values.widthTarget = v * 5.0f + 1.0f;
        values.chorusMix = (std::min (33.0f, std::max (17.0f, voidAmount)) - 17.0f) * 0.0625f * 0.89f;
        values.tubeRateA = logX * 2076.65f + 16.35f;
        values.tubeRateB = 4186.0f - logY * 4153.3f;
        values.tubeDrive = portalY * 1.2f;
        values.tubeBias = ((s - 0.5f) + (s - 0.5f)) * 1.2f;
        values.tubeMix = secret / 100.0f;
        return values;
    }
};
