// A regular file that processes share, read and rewritten under a lock on the file itself.
#include "input/LockedRegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;
using FileStatus = struct stat;

bool isSameFile (const FileStatus& a, const FileStatus& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

/** What the path names, as far as a writer changes it: another file put in its place, or the same file
    written. Nothing, when the path names nothing. */
struct Look
{
    FileStatus status{};
    bool named = false;

    explicit Look (const std::string& path) : named (::stat (path.c_str(), &status) == 0) {}

    bool operator== (const Look& other) const
    {
        const auto& a = status;
        const auto& b = other.status;
        return named == other.named
               && (!named
                   || (isSameFile (a, b) && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec
                       && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec
                       && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec));
    }
};

// When a writer of this process last let the lock go.
std::atomic<Clock::rep> lastChangeEnded{ std::numeric_limits<Clock::rep>::min() };

void letTheWokenWaitersGoFirst()
{
    const auto nextTurn =
        Clock::time_point (Clock::duration (lastChangeEnded.load())) + LockedRegularFile::changeAgainAfter;

    if (nextTurn > Clock::now())
        std::this_thread::sleep_until (nextTurn);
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

    if (access == Access::change)
        letTheWokenWaitersGoFirst();

    const auto giveUp = Clock::now() + maxWaitsInTurns * maxWait;
    auto stalled = Clock::now() + maxWait;
    Look seen (path);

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

        if (lockFileBefore (file.get(), kind, std::min (stalled, giveUp)))
        {
            if (const Look named (path); named.named && isSameFile (named.status, status))
            {
                locked = true;
                return;
            }

            // A writer renamed a new file into place while this one waited for the old one's lock.
            unlockFile (file.get());
        }
        else
        {
            // No turn taken for a whole wait: the holder is stuck, or the file cannot be locked at all.
            const Look current (path);

            if (current == seen || Clock::now() >= giveUp)
                return;

            seen = current;
            stalled = Clock::now() + maxWait;
        }

        file.close();

        if (Clock::now() >= giveUp)
            return;
    }
}

LockedRegularFile::~LockedRegularFile()
{
    if (!locked)
        return;

    unlockFile (file.get());

    if (access == Access::change)
        lastChangeEnded = Clock::now().time_since_epoch().count();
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
