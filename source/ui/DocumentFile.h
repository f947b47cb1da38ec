// Reading dropped LAYOUT and HELP document files as text, and watching them for saves.
#pragma once

#include "ui/WatchedFile.h"

#include <juce_core/juce_core.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// The file at a dropped path (UTF-8); a relative path is taken from the working folder.
juce::File documentFileAt (const juce::String& path);

// The file at a watched path.
juce::File documentFileAt (const std::filesystem::path& path);

// The file's entire text as UTF-8 up to its first NUL character, byte-order marks recognised;
// empty when the file is missing or cannot be read.
std::string readDocumentText (const juce::File& file);

// The first of the dropped files, parsed, when its text begins with "{" and its "FileType" is the
// given one; nothing for any other file, including text that does not parse.
struct DroppedDocument
{
    juce::File file;
    nlohmann::json json;
};

std::optional<DroppedDocument> readDroppedDocument (const juce::StringArray& files, const char* fileType);

// A watch on a dropped document, so that its later saves can be reloaded.
std::unique_ptr<WatchedFile> watchDocument (const juce::File& file);

// The watched file's text when it has been saved since it was last read; nothing when there is no
// watch or no change. The watch itself is not updated.
std::optional<std::string> readChangedDocument (const WatchedFile* watcher);
