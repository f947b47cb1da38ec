// Tests of the table of sigil names.
#include "sigils/SigilNames.h"

#include <gtest/gtest.h>

// Comparing the whole array makes any name added, dropped, misspelt or moved to another index
// fail, since each sigil's index selects its name.
TEST (SigilNames, AreTheTwelveNamesInSigilOrder)
{
    const juce::StringArray expected{ "c'ircc'le",     "holy coil",      "ritual descent", "nefas visage",
                                      "entwined fate", "caecum shrine",  "cenobite hook",  "multicursal trap",
                                      "blight plan",   "destroyer helm", "notilus cult",   "their mark" };
    EXPECT_EQ (sigilNames, expected);
}
