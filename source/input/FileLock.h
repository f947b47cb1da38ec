// An advisory lock on an open file, held across processes, taken before a deadline.
#pragma once

#include <chrono>

enum class FileLockKind
{
    shared,   // for reading; any number of holders
    exclusive // for changing; one holder, and no shared one
};

/** Locks the open file (flock) and returns true, or returns false when the lock cannot be had by the
    deadline. Locks of separate opens of a file conflict within one process too, so they also order its
    threads. The lock goes when the file is closed; a holder that lets go with unlockFile before closing
    wakes its waiters at once.

    A waiter sleeps until the file is closed somewhere (every holder closes it when done) and then tries
    again, so it meets every release instead of guessing when to look; it also looks every few
    milliseconds, for a holder that ends without letting go first. A deadline already passed makes one try.
*/
bool lockFileBefore (int descriptor, FileLockKind kind, std::chrono::steady_clock::time_point deadline) noexcept;

/** Lets the lock go before the file is closed: the close then tells waiters of a lock that is free. */
void unlockFile (int descriptor) noexcept;
