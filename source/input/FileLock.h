// An advisory lock on a file, held across processes, taken within a bounded wait.
#pragma once

#include "input/FileDescriptor.h"

#include <chrono>
#include <string>

/** Holds a lock (flock) on the file at the path, made empty when missing and never deleted, from
    construction to destruction. Processes that share a file lock a file beside it, so that the lock does
    not go with the file when a writer renames a new one over it. Locks of separate objects conflict within
    one process too, so they also order its threads.

    Taking the lock waits at most maxWait for the holders of a conflicting lock: a holder stuck for good
    must not stop the caller's thread for long. When the lock cannot be had in time, or the lock file
    cannot be made (a read-only folder), the caller decides whether to go on without it.
*/
class FileLock
{
public:
    enum class Kind
    {
        shared,   // for reading; any number of holders
        exclusive // for changing; one holder, and no shared one
    };

    FileLock (const std::string& path, Kind kind, std::chrono::milliseconds maxWait) noexcept;

    bool isHeld() const noexcept { return held; }

private:
    FileDescriptor file;
    bool held = false;
};
