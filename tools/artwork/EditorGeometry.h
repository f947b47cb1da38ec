// Where the window's controls sit (in window pixels), so that the pictures line up with them.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace EditorGeometry
{
using R = juce::Rectangle<int>;

const R window{ 0, 0, 691, 516 };
const R portalDisplay{ 50, 20, 400, 400 };
const R flipOffIndicator{ 43, 394, 33, 33 };
const R flipOnIndicator{ 424, 13, 33, 33 };
const R freezeLightAttack{ 566, 358, 20, 20 };
const R freezeLightRelease{ 566, 382, 20, 20 };

const R voidKnob{ 581, 35, 50, 50 };
const R dosageKnob{ 581, 107, 50, 50 };
const R secretKnob{ 581, 179, 50, 50 };
const R voidLock{ 619, 33, 18, 21 };
const R dosageLock{ 619, 104, 18, 21 };
const R secretLock{ 619, 175, 18, 21 };
const R attackKnob{ 515, 360, 45, 45 };
const R releaseKnob{ 615, 360, 45, 45 };
const R modDepthKnob{ 616, 268, 50, 47 };
const R modRateKnob{ 566, 268, 50, 47 };
const R mixKnob{ 403, 469, 46, 46 };
const R mixLabel{ 355, 472, 50, 12 };
const R mixValueLabel{ 355, 484, 50, 12 };

const R voidXYSelect{ 490, 53, 72, 32 };
const R dosageXYSelect{ 490, 123, 72, 32 };
const R secretXYSelect{ 490, 193, 72, 32 };
// The two radio buttons of a selector, relative to it.
const R radio1{ 2, 3, 25, 25 };
const R radio2{ 42, 3, 25, 25 };

const R voidSpiderDown{ 532, 58, 31, 44 };
const R voidSpiderUp{ 538, 64, 19, 27 };
const R secretSpiderDown{ 500, 200, 14, 40 };
const R secretSpiderUp{ 479, 200, 68, 52 };

const R xyFlip{ 469, 356, 17, 52 };
const R modEnable{ 638, 220, 36, 36 };
const R modOffOverlay{ 478, 250, 195, 92 };
const R sigilSelectOpen{ 493, 266, 60, 60 };
const R sigilSelectPanel{ 267, 169, 214, 279 };
const R firstLaunch{ 470, 10, 214, 422 };

const R boringArea{ 0, 440, 691, 76 };
const R buildString{ 351, 472, 200, 12 };
const R helpButton{ 642, 468, 48, 48 };
const R helpBackground{ 50, 20, 400, 146 };

// A sigil button of the selection panel, relative to the panel.
inline R sigilCell (int index)
{
    return { 6 + 65 * (index % 3), 7 + 65 * (index / 3), 60, 60 };
}

// Tooltip boxes the help panel draws over the window.
const R voidTooltip{ 619, 73, 69, 17 };
} // namespace EditorGeometry
