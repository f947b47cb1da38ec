// The vector outlines of the twelve sigils, as stored path data.
#pragma once

// Returns the outline of sigil index (0 to 11, in the order of sigilNames) in the framework's
// binary path stream format, and sets numBytes to its size, two trailing zero bytes included.
// The data is constant and lives as long as the program. An index outside 0 to 11 gives
// nullptr and zero bytes.
const void* getSigilPathData (int index, int& numBytes);
