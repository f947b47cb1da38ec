// Large files for tests that take almost no disk space.
#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>
#include <string>

namespace testing_support
{
// Writes the file as the given first bytes followed by zeros up to the size; the zeros are a hole
// in the file, so hundreds of MB cost nothing on disk.
inline juce::File writeSparseFile (const juce::File& file, const std::string& firstBytes, std::uintmax_t size)
{
    file.replaceWithData (firstBytes.data(), firstBytes.size());
    std::filesystem::resize_file (std::filesystem::u8path (file.getFullPathName().toStdString()), size);
    return file;
}

// The first bytes of a WAVE audio file, as a user might drag one from a DAW's browser.
inline const std::string waveFileHeader{ "RIFF\xf8\xff\xff\x1fWAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00", 24 };
} // namespace testing_support
