// A single picture that shows the artwork at a glance: the window assembled as the editor shows it,
// then every kept picture with its file name.
#pragma once

#include "ArtworkSet.h"

namespace ContactSheet
{
juce::Image compose (const ArtworkSet& artwork);

// Only the assembled windows, one above the other, at their real size.
juce::Image composeWindows (const ArtworkSet& artwork);
} // namespace ContactSheet
