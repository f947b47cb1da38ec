// The pictures one run of the generator makes: each is encoded, written to the output folder and,
// where asked, kept for the contact sheet and for pictures that build on others.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <mutex>

class ArtworkSet
{
public:
    explicit ArtworkSet (const juce::File& outputFolder);

    // Both encoders are deterministic: the same image always gives the same bytes.
    void addPng (const juce::String& fileName, const juce::Image& image, bool keep = true);
    void addJpeg (const juce::String& fileName, const juce::Image& image, float quality, bool keep);

    // A kept picture, or a null image when there is none of that name.
    juce::Image get (const juce::String& fileName) const;
    juce::StringArray getKeptNames() const;

    int getNumWritten() const;
    bool hasFailed() const;

private:
    void add (const juce::String& fileName, const juce::Image& image, juce::ImageFileFormat& format, bool keep);
    void write (const juce::String& fileName, const juce::MemoryOutputStream& encoded);
    void keepImage (const juce::String& fileName, const juce::Image& image);

    juce::File folder;
    mutable std::mutex lock;
    std::map<juce::String, juce::Image> kept;
    juce::StringArray keptOrder;
    int numWritten = 0;
    bool failed = false;
};
