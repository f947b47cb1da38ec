// The web pages of the software the plug-in is built with, opened from the context menu.
#pragma once

#include <juce_core/juce_core.h>

#include <functional>

extern const juce::URL hackFontLink;
extern const juce::URL juceLink;
extern const juce::URL ippLink;
extern const juce::URL vstLink;

// Every link goes through this one function, which opens the user's browser; a test replaces it
// so that no browser ever starts.
using LinkOpener = std::function<void (const juce::URL&)>;
LinkOpener& creditsLinkOpener();

void openCreditsLink (const juce::URL& link);
