// The names of the twelve sigils; a name's index is the sigil's number everywhere.
#pragma once

#include <juce_core/juce_core.h>

// The choices of "Sigil Select", in order; index k names the outline getSigilPathData (k).
extern const juce::StringArray sigilNames;
