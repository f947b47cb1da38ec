// A dropped document file and its last-write time, polled for changes on disk.
#pragma once

#include <filesystem>
#include <string>

// Remembers a file and the last-write time seen when it was last (re)loaded, so a timer can ask whether
// the file has been saved since. Nothing here throws: a file whose time cannot be read (deleted, moved,
// on a drive that went away) simply counts as unchanged.
class WatchedFile
{
public:
    // The path is UTF-8 text; an empty path watches nothing.
    explicit WatchedFile (const std::string& pathText) noexcept;

    // True when the file's last-write time differs from the one recorded, later or earlier.
    bool hasChanged() const noexcept;

    // Records the file's current last-write time (kept as it was when the time cannot be read).
    void update() noexcept;

    std::filesystem::path path;
    std::filesystem::file_time_type lastWrite{};
};
