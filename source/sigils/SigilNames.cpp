// The names of the twelve sigils.
#include "sigils/SigilNames.h"

#include <iterator>

namespace
{
// The order is fixed: a name's index is its sigil's number, shared with getSigilPathData and the
// "Sigil Select" choices.
const char* const names[] = { "c'ircc'le",     "holy coil",      "ritual descent", "nefas visage",
                              "entwined fate", "caecum shrine",  "cenobite hook",  "multicursal trap",
                              "blight plan",   "destroyer helm", "notilus cult",   "their mark" };
} // namespace

// The count comes from the array itself, so it follows any added name.
const juce::StringArray sigilNames (names, (int) std::size (names));
