// Values for every number parameter away from its default, for the host tests of both formats.
#pragma once

#include <vector>

struct NumberParameterValue
{
    const char* name;
    float normalised; // most with a fraction; Attack and Release beyond a thousand
    float span;       // the range's length, in the parameter's units
};

const std::vector<NumberParameterValue> numberParameterValues{
    { "X", 0.177f, 100.0f },          { "Y", 0.6235f, 100.0f },
    { "Void", 0.3f, 32.0f },          { "Dose", 0.4567f, 240.0f },
    { "Secret", 0.3333f, 100.0f },    { "Sigil Depth", 0.125f, 100.0f },
    { "Sigil Rate", 0.7347f, 0.49f }, { "Sigil Rate Offset", 0.2879f, 200.0f },
    { "Attack", 0.835f, 4999.0f },    { "Release", 0.2469f, 4999.0f },
    { "Mix", 0.8765f, 100.0f },
};
