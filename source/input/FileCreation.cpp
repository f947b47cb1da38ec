// Making a file and the folders that lead to it, beside others making them at the same moment.
#include "input/FileCreation.h"

#include "input/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace
{
using FileStatus = struct stat;

bool isFolder (const std::filesystem::path& path)
{
    FileStatus status{};
    return ::stat (path.c_str(), &status) == 0 && S_ISDIR (status.st_mode);
}

// A folder that another made between the look and the mkdir is there all the same.
bool createFolders (const std::filesystem::path& folder)
{
    if (folder.empty() || isFolder (folder))
        return true;

    const auto parent = folder.parent_path();

    if (parent == folder || !createFolders (parent))
        return false;

    return ::mkdir (folder.c_str(), 0777) == 0 || (errno == EEXIST && isFolder (folder));
}
} // namespace

void createFileAndFolders (const std::string& path)
{
    // Looked for first, so that a file already there is not even opened: a close wakes its lock's waiters.
    if (::access (path.c_str(), F_OK) == 0)
        return;

    const auto file = std::filesystem::u8path (path);

    if (!file.has_filename() || !createFolders (file.parent_path()))
        return;

    // Without O_EXCL: a file that another made meanwhile is opened, not refused. Only its being there matters.
    const FileDescriptor made (::open (file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));
}
