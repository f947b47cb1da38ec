// The pictures one run of the generator makes.
#include "ArtworkSet.h"

#include <iostream>

ArtworkSet::ArtworkSet (const juce::File& outputFolder) : folder (outputFolder) {}

// Each call makes its own PNG encoder object and passes it to add, which does the encoding,
// writing and keeping.
void ArtworkSet::addPng (const juce::String& fileName, const juce::Image& image, bool keep)
{
    juce::PNGImageFormat png;
    add (fileName, image, png, keep);
}

void ArtworkSet::addJpeg (const juce::String& fileName, const juce::Image& image, float quality, bool keep)
{
    // The encoder takes three colour components from any image; an RGB image keeps it exact.
    jassert (image.getFormat() == juce::Image::RGB);

    // The quality is set on this call's own encoder before add uses it, so no setting carries over
    // from one picture to the next.
    juce::JPEGImageFormat jpeg;
    jpeg.setQuality (quality);
    add (fileName, image, jpeg, keep);
}

// Encodes into memory first, so a failed encode leaves the folder untouched: it sets failed and
// returns before writing or keeping. After a successful encode, the picture is kept when asked
// even if write could not save the file.
void ArtworkSet::add (const juce::String& fileName, const juce::Image& image, juce::ImageFileFormat& format, bool keep)
{
    juce::MemoryOutputStream encoded;

    if (!format.writeImageToStream (image, encoded))
    {
        std::cerr << "Could not encode " << fileName << std::endl;
        // Only the shared flag is guarded; the encoding above runs without the lock.
        const std::lock_guard<std::mutex> guard (lock);
        failed = true;
        return;
    }

    write (fileName, encoded);

    if (keep)
        keepImage (fileName, image);
}

void ArtworkSet::write (const juce::String& fileName, const juce::MemoryOutputStream& encoded)
{
    const auto file = folder.getChildFile (fileName);

    // An unchanged picture keeps its file and time stamp, so builds that embed it have nothing to redo.
    juce::MemoryBlock existing;
    // The size test runs first, so the file is loaded for a byte comparison only when the lengths
    // already match.
    const bool unchanged = file.existsAsFile() && file.getSize() == (juce::int64) encoded.getDataSize()
                           && file.loadFileAsData (existing) && existing == encoded.getMemoryBlock();
    // A file left as it was still counts as written, so numWritten counts every picture that ends
    // up correct on disk.
    const bool written = unchanged || file.replaceWithData (encoded.getData(), encoded.getDataSize());

    // All file work is done before the lock is taken; the lock covers only the counter and the
    // flag.
    const std::lock_guard<std::mutex> guard (lock);

    if (written)
    {
        ++numWritten;
    }
    else
    {
        std::cerr << "Could not write " << file.getFullPathName() << std::endl;
        failed = true;
    }
}

void ArtworkSet::keepImage (const juce::String& fileName, const juce::Image& image)
{
    const std::lock_guard<std::mutex> guard (lock);

    // Only a name's first keep records its place, so keeping "a", "b", then "a" again gives the
    // order a, b, with the second image of "a" replacing the first.
    if (kept.find (fileName) == kept.end())
        keptOrder.add (fileName);

    // The copy has its own pixels, so later drawing on the caller's image cannot change what is
    // kept.
    kept[fileName] = image.createCopy();
}

juce::Image ArtworkSet::get (const juce::String& fileName) const
{
    const std::lock_guard<std::mutex> guard (lock);
    const auto found = kept.find (fileName);
    return found != kept.end() ? found->second : juce::Image();
}

juce::StringArray ArtworkSet::getKeptNames() const
{
    const std::lock_guard<std::mutex> guard (lock);
    // The array is returned by value while the lock is held, so the caller gets a stable snapshot.
    return keptOrder;
}

int ArtworkSet::getNumWritten() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return numWritten;
}

bool ArtworkSet::hasFailed() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return failed;
}
