// Where the freeze extractor takes the density of its next grain from.
#pragma once

enum class FreezeMode : int
{
    enter = 0, // the enter ramp
    hold = 1,  // the level follower, gliding to the level the owner sets
    exit = 2,  // the two-stage exit ramp that catches up with the live input
    idle = 3   // as hold
};
