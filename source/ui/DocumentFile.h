// Reading a dropped or watched LAYOUT or HELP document file as text.
#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>
#include <string>

// The file at a dropped path (UTF-8); a relative path is taken from the working folder.
juce::File documentFileAt (const juce::String& path);

// The file at a watched path.
juce::File documentFileAt (const std::filesystem::path& path);

// The file's entire text as UTF-8 up to its first NUL character, byte-order marks recognised;
// empty when the file is missing or cannot be read.
std::string readDocumentText (const juce::File& file);
