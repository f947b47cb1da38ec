// A value that moves from one level to another in equal steps and lands exactly on the target.
#pragma once

struct LinearRamp
{
    float sampleRate = 44100.0f;
    float current = 1.0f;
    float target = 1.0f;
    float step = 0.0f;
    float tolerance = 0.0f;
    float origin = 1.0f; // where the ramp started
    long long stepsTaken = 0;

    // Ramps from from to to over numSteps steps; 0 steps (or a count that is negative
    // or not a number) reaches the target at the first step.
    void start (float from, float to, float numSteps);

    // One step; a step that comes within three quarters of a step of the target, or would pass it, lands on it.
    float getNextValue();
};
