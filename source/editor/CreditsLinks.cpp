// The web pages of the software the plug-in is built with, opened from the context menu.
#include "editor/CreditsLinks.h"

const juce::URL hackFontLink ("https://github.com/source-foundry/Hack");
const juce::URL juceLink ("https://juce.com");
const juce::URL ippLink ("https://www.intel.com/content/www/us/en/developer/tools/oneapi/ipp.html");
const juce::URL vstLink ("https://www.steinberg.net/developers/");

LinkOpener& creditsLinkOpener()
{
    // A link the system cannot open is not reported.
    static LinkOpener opener = [] (const juce::URL& link)
    {
        link.launchInDefaultBrowser();
    };
    return opener;
}

void openCreditsLink (const juce::URL& link)
{
    if (auto& opener = creditsLinkOpener())
        opener (link);
}
