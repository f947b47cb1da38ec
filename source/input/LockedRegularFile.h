// A regular file that processes share, read and rewritten under a lock on the file itself.
#pragma once

#include "input/FileDescriptor.h"
#include "input/FileLock.h"
#include "input/RegularFile.h"

#include <chrono>
#include <cstddef>
#include <string>

/** Opens the regular file at the path and locks it for the access, from construction to destruction:
    shared to read, exclusive to change. A writer replaces the file by renaming a new one over it while it
    holds the old one's lock, so once the lock is had the path is looked at again, and a file no longer
    named by it is let go for the one that is. Whoever can open the file can lock it: a read-only folder,
    a link, or anything at another path beside it makes no difference.

    Taking the lock waits while others take turns at it, and gives up when it sees no turn taken for
    maxWait, as a holder stuck for good must not stop the caller's thread for long; a turn shows as a file
    changed, since every writer changes it. However busy the others, the wait ends after
    maxWaitsInTurns times maxWait. Then the file stays open without the lock, and the caller decides
    whether to go on.

    A writer of this process that comes back within changeAgainAfter of its last turn first lets that
    time pass, so that the waiters its release woke take their turns before it takes another: a process
    writing key after key would otherwise win the lock back every time and keep the others waiting.
*/
class LockedRegularFile
{
public:
    static constexpr int maxWaitsInTurns = 60;
    static constexpr std::chrono::milliseconds changeAgainAfter{ 2 };

    enum class Access
    {
        read,
        change // opened for reading and writing: a file this user may not write is not opened
    };

    LockedRegularFile (const std::string& path, Access access, std::chrono::milliseconds maxWait) noexcept;
    ~LockedRegularFile();

    LockedRegularFile (const LockedRegularFile&) = delete;
    LockedRegularFile& operator= (const LockedRegularFile&) = delete;

    bool isOpen() const noexcept { return file.isOpen(); }
    bool isLocked() const noexcept { return locked; }

    /** Whether nothing was at the path to open (or a link leading nowhere), also when the file was gone from it
        once its lock was had. */
    bool isMissing() const noexcept { return !file.isOpen() && whyNotOpen == FileReadResult::missing; }

    /** The whole content when it holds no more than maxBytes. Where no file could be opened: missing (nothing
        at the path, or a link leading nowhere) or unreadable (no permission, not a regular file, or a file
        replaced again and again until the wait ran out), with no bytes. */
    FileContent read (std::size_t maxBytes) const;

    /** Makes the text the file's whole content, as rewriteOpenRegularFile does; only with the lock held for
        change, and otherwise nothing is written. */
    void rewrite (const std::string& text, char blank);

private:
    std::string path;
    Access access;
    FileDescriptor file;
    FileReadResult whyNotOpen = FileReadResult::unreadable;
    bool locked = false;
};
