// An advisory lock on an open file, held across processes, taken before a deadline.
#include "input/FileLock.h"

#include "input/FileDescriptor.h"

#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

namespace
{
using Clock = std::chrono::steady_clock;

enum class Attempt
{
    locked,
    held,  // another holder has a conflicting lock
    failed // the file cannot be locked at all
};

Attempt tryLock (int descriptor, int operation)
{
    for (;;)
    {
        if (::flock (descriptor, operation | LOCK_NB) == 0)
            return Attempt::locked;

        if (errno != EINTR)
            return errno == EWOULDBLOCK ? Attempt::held : Attempt::failed;
    }
}

/** Wakes a waiter when the file is closed anywhere. The watch is set through this process's own link to
    the open file, so it stays on this file even when another is renamed into its place meanwhile. Where
    no watch can be set (no notifier left to this user, no /proc), the waiter looks often instead.
*/
class CloseWatch
{
public:
    explicit CloseWatch (int descriptor) noexcept : notifier (::inotify_init1 (IN_NONBLOCK | IN_CLOEXEC))
    {
        char openFile[32];
        std::snprintf (openFile, sizeof (openFile), "/proc/self/fd/%d", descriptor);

        if (notifier.isOpen() && ::inotify_add_watch (notifier.get(), openFile, IN_CLOSE) < 0)
            notifier.close();
    }

    /** Sleeps until a close or for at most the time given; the time between looks is shorter without a watch. */
    void wait (Clock::duration most) noexcept
    {
        // A holder that ends without letting go is closed before its lock goes, so a watcher also looks
        // again after a while.
        const auto lookAgain = notifier.isOpen() ? std::chrono::microseconds (2000) : std::chrono::microseconds (200);
        const auto nanoseconds =
            std::chrono::duration_cast<std::chrono::nanoseconds> (std::min<Clock::duration> (most, lookAgain));
        const timespec timeout{ 0, (long) nanoseconds.count() };
        pollfd events{ notifier.get(), POLLIN, 0 };

        if (::ppoll (&events, notifier.isOpen() ? 1 : 0, &timeout, nullptr) > 0)
        {
            alignas (inotify_event) char drained[1024];

            while (::read (notifier.get(), drained, sizeof (drained)) > 0)
            {
            }
        }
    }

private:
    FileDescriptor notifier;
};
} // namespace

bool lockFileBefore (int descriptor, FileLockKind kind, Clock::time_point deadline) noexcept
{
    const auto operation = kind == FileLockKind::shared ? LOCK_SH : LOCK_EX;
    auto attempt = tryLock (descriptor, operation);

    if (attempt != Attempt::held || Clock::now() >= deadline)
        return attempt == Attempt::locked;

    // The watch comes before the next try, so that a release between the two is not missed.
    CloseWatch watch (descriptor);

    for (;;)
    {
        attempt = tryLock (descriptor, operation);
        const auto now = Clock::now();

        if (attempt != Attempt::held || now >= deadline)
            return attempt == Attempt::locked;

        watch.wait (deadline - now);
    }
}

void unlockFile (int descriptor) noexcept
{
    ::flock (descriptor, LOCK_UN);
}
