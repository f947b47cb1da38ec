// The portal's four states, published by the audio thread and polled by the interface.
#pragma once

enum class PortalState : int
{
    idle = 0,
    entering = 1,
    inside = 2,
    exiting = 3
};
