// The interface's reset and randomise requests, served by the audio thread at the start of a block.
#include "processor/ParameterWrite.h"
#include "processor/ZorvaneAudioProcessor.h"

#include <cmath>

// Each flag is read and cleared in one exchange, so requests posted several times before a block
// are served once; when both are pending, reset runs first and randomise then overwrites what it
// draws.
void ZorvaneAudioProcessor::serveRequests()
{
    if (instanceStorage->resetRequested.exchange (false))
        resetParameters();

    if (instanceStorage->randomiseRequested.exchange (false))
        randomiseParameters();
}

// Puts every parameter back to the default it is created with, including ENTER Portal, so a portal
// that is not idle starts its exit in the next run.
void ZorvaneAudioProcessor::resetParameters()
{
    assignIfChanged (*params.enterPortal, false);
    assignIfChanged (*params.xyInvert, false);
    assignIfChanged (*params.sigilEnable, true);
    assignIfChanged (*params.attack, 1000.0f);
    assignIfChanged (*params.release, 1500.0f);
    assignIfChanged (*params.x, 50.0f);
    assignIfChanged (*params.y, 50.0f);
    assignIfChanged (*params.voidAmount, 25.0f);
    assignIfChanged (*params.voidMap, 0);
    assignIfChanged (*params.dose, 30.0f);
    assignIfChanged (*params.doseMap, 0);
    assignIfChanged (*params.secret, 0.0f);
    assignIfChanged (*params.secretMap, 0);
    assignIfChanged (*params.sigilDepth, 10.0f);
    assignIfChanged (*params.sigilRate, 0.1f);
    assignIfChanged (*params.sigilRateOffset, 0.0f);
    assignIfChanged (*params.sigilSelect, 0);
    assignIfChanged (*params.mix, 100.0f);
    assignIfChanged (*params.postLimiter, true);
}

// ENTER Portal, Sigil Rate Offset, Mix and Post Limiter are left alone, so randomising never opens
// the portal or changes the latency.
void ZorvaneAudioProcessor::randomiseParameters()
{
    // The order fixes which draw of the engine goes to which parameter.
    randomiseBool (*params.xyInvert);
    randomiseBool (*params.sigilEnable);
    randomiseFloat (*params.attack);
    randomiseFloat (*params.release);
    randomiseFloat (*params.x);
    randomiseFloat (*params.y);
    randomiseFloat (*params.voidAmount);
    randomiseChoice (*params.voidMap);
    randomiseFloat (*params.dose);
    randomiseChoice (*params.doseMap);
    randomiseFloat (*params.secret);
    randomiseChoice (*params.secretMap);
    randomiseFloat (*params.sigilDepth);
    randomiseFloat (*params.sigilRate);
    randomiseChoice (*params.sigilSelect);
}

void ZorvaneAudioProcessor::randomiseBool (juce::AudioParameterBool& parameter)
{
    // A fair coin: draws in [0.5, 1) give true.
    assignIfChanged (parameter, std::uniform_real_distribution<double> (0.0, 1.0) (randomEngine) >= 0.5);
}

void ZorvaneAudioProcessor::randomiseFloat (juce::AudioParameterFloat& parameter)
{
    const auto& range = parameter.range;
    // Draws spread evenly in parameter units over [start, end), for example Attack anywhere from 1
    // to 5000 ms.
    std::uniform_real_distribution<double> distribution (range.start, range.end);
    assignIfChanged (parameter, (float) distribution (randomEngine));
}

void ZorvaneAudioProcessor::randomiseChoice (juce::AudioParameterChoice& parameter)
{
    // Draws stay below the number of choices, so the index never passes the last one.
    const auto upper = (float) parameter.choices.size() - 0.01f;
    std::uniform_real_distribution<double> distribution (0.0, upper);
    // With three choices the draw lies in [0, 2.99) and the floor gives 0, 1 or 2, the last
    // slightly less often.
    assignIfChanged (parameter, (int) std::floor (distribution (randomEngine)));
}
