// Running a test as a user whom permission bits bind.
#pragma once

#include "support/ChildTestProcess.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <unistd.h>

namespace testing_support
{
// The user "nobody": no rights beyond what a file grants to all.
constexpr uid_t unprivilegedUser = 65534;
constexpr gid_t unprivilegedGroup = 65534;

/** Whether the current test's body should run in this process. Root passes every permission check, so a
    test of how the program meets a read-only or unreadable file proves nothing as root, and CI runs as
    root. Not as root, the body runs here. As root, the same test is run in a child process of this test
    program as the user "nobody" (where this then returns true), a failure of the child fails the test,
    and this returns false. Where root cannot become "nobody", the test fails with the reason: a skip
    would pass unseen.

    The body must keep its files where "nobody" may write: a fresh temporary folder made by the body.
*/
inline bool runsHereWithoutRootRights()
{
    if (::geteuid() != 0)
        return true;

    // Between fork and exec only system calls: the child gives up root's rights before it runs the test.
    const auto becomeUnprivileged = [] (const void*)
    {
        return ::setgroups (0, nullptr) == 0 && ::setgid (unprivilegedGroup) == 0 && ::setuid (unprivilegedUser) == 0;
    };

    ChildTestProcess child ({}, becomeUnprivileged);
    const auto code = child.waitForExit();
    EXPECT_NE (code, ChildTestProcess::preparationFailed)
        << "root cannot become the user nobody here (uid " << unprivilegedUser
        << "), so the test cannot run without root's rights";
    EXPECT_NE (code, ChildTestProcess::cannotRun) << "the user nobody cannot run this test program";
    EXPECT_EQ (code, 0) << "the test failed when run as the user nobody: its report is above";
    return false;
}
} // namespace testing_support
