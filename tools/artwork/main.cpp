// The artwork generator: draws every picture the plug-in embeds into a folder, optionally with a
// contact sheet of them all. The output is the same, byte for byte, on every run.
#include "ArtworkSet.h"
#include "Background.h"
#include "Buttons.h"
#include "ContactSheet.h"
#include "KnobStrips.h"
#include "Ornaments.h"
#include "Panels.h"
#include "PortalFrames.h"
#include "SigilImages.h"

#include <chrono>
#include <iostream>

namespace
{
// Encodes the whole PNG in memory before touching the file, so a failed encode never replaces an
// existing file. Either failure is reported on stderr and returns false.
bool writePng (const juce::Image& image, const juce::File& file)
{
    juce::MemoryOutputStream encoded;

    if (!juce::PNGImageFormat().writeImageToStream (image, encoded))
    {
        std::cerr << "Cannot encode " << file.getFullPathName() << std::endl;
        return false;
    }

    if (file.replaceWithData (encoded.getData(), encoded.getDataSize()))
        return true;

    std::cerr << "Cannot write " << file.getFullPathName() << std::endl;
    return false;
}

void printUsage()
{
    // Printed for an unknown option, a second folder argument or a missing folder. Main then exits
    // with status 2.
    std::cout << "Usage: zorvane_artwork OUTPUT_FOLDER [--contact-sheet FILE.png] [--windows FILE.png] [--threads N] "
                 "[--quick]\n"
                 "Draws the portal frames and every interface picture into OUTPUT_FOLDER.\n"
                 "--quick draws only every 50th portal frame, for previews.\n";
}
} // namespace

int main (int argc, char* argv[])
{
    juce::File outputFolder;
    juce::File contactSheet;
    juce::File windows;
    // This is the default worker count. --threads clamps its value to 1..16, so "0" or a
    // non-number becomes 1.
    int numThreads = 4;
    bool quick = false;

    // An option that takes a value consumes the next argument only if one exists. A trailing
    // "--threads" with nothing after it falls through to the usage branch, because it starts with
    // "-".
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);

        if (arg == "--contact-sheet" && i + 1 < argc)
            contactSheet = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else if (arg == "--windows" && i + 1 < argc)
            windows = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else if (arg == "--threads" && i + 1 < argc)
            numThreads = juce::jlimit (1, 16, juce::String (argv[++i]).getIntValue());
        else if (arg == "--quick")
            quick = true;
        else if (arg.startsWith ("-") || outputFolder != juce::File())
            return printUsage(), 2;
        else
            outputFolder = juce::File::getCurrentWorkingDirectory().getChildFile (arg);
    }

    if (outputFolder == juce::File())
        return printUsage(), 2;

    if (!outputFolder.createDirectory())
    {
        std::cerr << "Cannot create " << outputFolder.getFullPathName() << std::endl;
        return 1;
    }

    // The timing covers all drawing and both optional sheets, but not argument parsing.
    const auto start = std::chrono::steady_clock::now();
    ArtworkSet artwork (outputFolder);

    // The knob strips take the background beneath them, so it comes first.
    Background::paint (artwork);
    KnobStrips::paintAll (artwork);
    Buttons::paintAll (artwork);
    Ornaments::paintAll (artwork);
    Panels::paintAll (artwork);
    SigilImages::paintAll (artwork);

    // Portal frames come after every other picture. With --quick the step is 50, so only every
    // 50th frame is drawn; otherwise the step is 1.
    PortalFrames::paintAll (artwork, numThreads, quick ? 50 : 1);

    // A failed sheet write exits with 1 at once, skipping the windows sheet and the summary line.
    if (contactSheet != juce::File() && !writePng (ContactSheet::compose (artwork), contactSheet))
        return 1;

    if (windows != juce::File() && !writePng (ContactSheet::composeWindows (artwork), windows))
        return 1;

    const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    std::cout << "Wrote " << artwork.getNumWritten() << " files to " << outputFolder.getFullPathName() << " in "
              << juce::String (seconds, 1) << " s" << std::endl;

    // The summary is printed even if a file failed, but any failure recorded by the artwork set
    // makes the exit status 1.
    return artwork.hasFailed() ? 1 : 0;
}
