// A dropped document file and its last-write time, polled for changes on disk.
#include "ui/WatchedFile.h"

#include <optional>

namespace
{
std::filesystem::path pathFromUtf8 (const std::string& text) noexcept
{
    try
    {
        return std::filesystem::u8path (text);
    }
    catch (...)
    {
        // Text that is not valid UTF-8 names no file we could watch.
        return {};
    }
}

std::optional<std::filesystem::file_time_type> readLastWriteTime (const std::filesystem::path& path) noexcept
{
    std::error_code error;
    const auto time = std::filesystem::last_write_time (path, error);

    if (error)
        return std::nullopt;

    return time;
}
} // namespace

WatchedFile::WatchedFile (const std::string& pathText) noexcept : path (pathFromUtf8 (pathText))
{
    update();
}

bool WatchedFile::hasChanged() const noexcept
{
    if (path.empty())
        return false;

    const auto time = readLastWriteTime (path);
    return time.has_value() && *time != lastWrite;
}

void WatchedFile::update() noexcept
{
    if (path.empty())
        return;

    if (const auto time = readLastWriteTime (path))
        lastWrite = *time;
}
