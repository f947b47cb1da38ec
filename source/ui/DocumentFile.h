// Reading dropped LAYOUT and HELP document files as text, and watching them for saves.
#pragma once

#include "ui/WatchedFile.h"

#include <juce_core/juce_core.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

/** The largest document file that is read, in bytes. The embedded documents are a few KB; a file far
    beyond that is no document of ours (an audio file dragged onto the window, say), and reading it
    whole on the message thread would freeze the window.
*/
constexpr juce::int64 maxDocumentBytes = 1 << 20;

// The file at a dropped path (UTF-8); a relative path is taken from the working folder.
juce::File documentFileAt (const juce::String& path);

// The file at a watched path.
juce::File documentFileAt (const std::filesystem::path& path);

/** Whether the file can hold a document, judged from its first four bytes alone: it is a regular file
    and the text that readDocumentText would decode from it begins with "{".
*/
bool mayHoldDocument (const juce::File& file);

// The file's entire text as UTF-8 up to its first NUL character, byte-order marks recognised;
// empty when the file is missing, cannot be read, is not a regular file or is larger than maxDocumentBytes.
std::string readDocumentText (const juce::File& file);

// A dropped document, parsed, and the watch on its file.
struct DroppedDocument
{
    // Made before the text was read, so that a save landing meanwhile is seen by the first poll.
    std::unique_ptr<WatchedFile> watch;
    nlohmann::json json;
};

/** The first of the dropped files when its text begins with "{" and its "FileType" is the given one;
    nothing for any other file, including text that does not parse. A file that cannot be a document
    by its first bytes is not read any further.
*/
std::optional<DroppedDocument> readDroppedDocument (const juce::StringArray& files, const char* fileType);

/** The watched file's text when it has been saved since it was last read; nothing when there is no
    watch or no change. The watch moves on to the file's time before the text is read, so a save that
    lands while the document reloads counts as a change at the next poll.
*/
std::optional<std::string> readChangedDocument (WatchedFile* watcher);
