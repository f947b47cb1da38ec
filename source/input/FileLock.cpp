// An advisory lock on a file, held across processes, taken within a bounded wait.
#include "input/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <thread>

FileLock::FileLock (const std::string& path, Kind kind, std::chrono::milliseconds maxWait) noexcept
{
    // Read-only is enough to lock, and a lock file that another user made readable to all can still be
    // locked; whatever else is at the path (a FIFO, a folder) is neither waited on nor changed.
    file = FileDescriptor (::open (path.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));

    if (!file.isOpen())
        return;

    // Waiting in the system call could not be bounded; a lock asked for without waiting can. The pause
    // between tries stays short, as a waiter only gets the lock in the gaps between its holders.
    const auto operation = (kind == Kind::shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    const auto giveUp = std::chrono::steady_clock::now() + maxWait;
    auto pause = std::chrono::microseconds (50);

    for (;;)
    {
        if (::flock (file.get(), operation) == 0)
        {
            held = true;
            return;
        }

        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= giveUp)
            return;

        std::this_thread::sleep_for (pause);
        pause = std::min<std::chrono::microseconds> (2 * pause, std::chrono::microseconds (200));
    }
}
