// A regular file that processes share, read and rewritten under a lock on the file itself.
#include "input/LockedRegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace
{
using FileStatus = struct stat;

bool isSameFile (const FileStatus& a, const FileStatus& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
} // namespace

LockedRegularFile::LockedRegularFile (const std::string& pathToOpen, Access accessToTake,
                                      std::chrono::milliseconds maxWait) noexcept :
    path (pathToOpen),
    access (accessToTake)
{
    // Opened without waiting, as opening a FIFO otherwise would until a writer comes; the type is then
    // taken from the opened file itself, so nothing can be swapped in between a check and the open.
    const auto flags = (access == Access::change ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const auto kind = access == Access::change ? FileLockKind::exclusive : FileLockKind::shared;
    const auto deadline = std::chrono::steady_clock::now() + maxWait;

    for (;;)
    {
        FileDescriptor opened (::open (path.c_str(), flags));
        FileStatus status{};

        if (!opened.isOpen())
        {
            whyNotOpen = errno == ENOENT ? FileReadResult::missing : FileReadResult::unreadable;
            return;
        }

        if (::fstat (opened.get(), &status) != 0 || !S_ISREG (status.st_mode))
            return;

        file = std::move (opened);

        if (!lockFileBefore (file.get(), kind, deadline))
            return;

        FileStatus named{};

        if (::stat (path.c_str(), &named) == 0 && isSameFile (named, status))
        {
            locked = true;
            return;
        }

        // A writer renamed a new file into place while this one waited for the old one's lock.
        unlockFile (file.get());
        file.close();

        if (std::chrono::steady_clock::now() >= deadline)
            return;
    }
}

LockedRegularFile::~LockedRegularFile()
{
    if (locked)
        unlockFile (file.get());
}

FileContent LockedRegularFile::read (std::size_t maxBytes) const
{
    if (!file.isOpen())
        return { whyNotOpen, {} };

    return readOpenRegularFile (file.get(), maxBytes);
}

void LockedRegularFile::rewrite (const std::string& text, char blank)
{
    if (locked && access == Access::change)
        rewriteOpenRegularFile (path, file.get(), text, blank);
}
