// Glides the freeze density towards a level with a 5 ms time constant, snapping onto it when close.
#pragma once

struct FreezeLevelFollower
{
    float upCoeff = 1.0f;
    float downCoeff = 1.0f;
    float value = 1.0f;
    float resyncValue = 1.0f; // where value restarts when the read position jumps back to the live input

    FreezeLevelFollower() = default;
    explicit FreezeLevelFollower (float sampleRate);

    // One step towards level; within snapThreshold of it the value lands on it. Returns the new value.
    float step (float level, float snapThreshold);
};
