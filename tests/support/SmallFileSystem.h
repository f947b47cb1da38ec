// A file system of a test's own, small enough for the test to fill.
#pragma once

#include "support/ChildTestProcess.h"
#include "support/UniqueTemporaryFolder.h"

#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace testing_support
{
namespace small_file_system_detail
{
inline const std::string folderVariable = "ZORVANE_TEST_SMALL_FILE_SYSTEM";

struct Mounting
{
    std::string folder;
    std::string options;
    bool asRoot;
    std::string userMap;
    std::string groupMap;
};

inline bool writeText (const char* path, const std::string& text)
{
    const auto file = ::open (path, O_WRONLY | O_CLOEXEC);

    if (file < 0)
        return false;

    const auto written = ::write (file, text.data(), text.size()) == (ssize_t) text.size();
    return ::close (file) == 0 && written;
}

// Runs in the child between fork and exec: system calls only.
inline bool mount (const void* context)
{
    const auto& mounting = *static_cast<const Mounting*> (context);

    if (mounting.asRoot)
    {
        if (::unshare (CLONE_NEWNS) != 0)
            return false;
    }
    else if (::unshare (CLONE_NEWUSER | CLONE_NEWNS) != 0 || !writeText ("/proc/self/setgroups", "deny")
             || !writeText ("/proc/self/uid_map", mounting.userMap)
             || !writeText ("/proc/self/gid_map", mounting.groupMap))
    {
        return false;
    }

    // Mounts made here stay in this process's own namespace.
    return ::mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
           && ::mount ("tmpfs", mounting.folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, mounting.options.c_str()) == 0;
}
} // namespace small_file_system_detail

/** The folder where a file system of the current test's own is mounted, empty at first, of the given
    number of bytes and of files (its own folder counts as one), when the test's body should run in this
    process.

    Running out of space takes a real file system that fills up: a tmpfs, mounted in a namespace of a
    child process's own, so that nothing else sees it and it goes with the process. The first call runs
    the same test again in such a child (where this then returns the folder), a failure of the child fails
    the test, and this returns nothing. Mounting takes root, or a user namespace where the system allows
    one; where neither can be had, the test fails with the reason: a skip would pass unseen. Everyone may
    write in the folder, so the body can go on as a user without root's rights.
*/
inline std::optional<juce::File> smallFileSystemForThisTest (std::size_t bytes, int files)
{
    using namespace small_file_system_detail;

    if (const char* folder = std::getenv (folderVariable.c_str()))
        return juce::File (folder);

    const auto folder = createUniqueTemporaryFolder ("zorvane-small-file-system-");
    const auto uid = std::to_string (::getuid());
    const auto gid = std::to_string (::getgid());
    const Mounting mounting{ folder.getFullPathName().toStdString(),
                             "size=" + std::to_string (bytes) + ",nr_inodes=" + std::to_string (files) + ",mode=0777",
                             ::geteuid() == 0, uid + " " + uid + " 1", gid + " " + gid + " 1" };

    ChildTestProcess child ({ folderVariable + "=" + mounting.folder }, mount, &mounting);
    const auto code = child.waitForExit();
    folder.deleteRecursively();

    EXPECT_NE (code, ChildTestProcess::preparationFailed)
        << "cannot mount a file system of the test's own here: that takes root or a user namespace";
    EXPECT_NE (code, ChildTestProcess::cannotRun) << "the test program cannot run again";
    EXPECT_EQ (code, 0) << "the test failed on a file system of its own: its report is above";
    return std::nullopt;
}
} // namespace testing_support
