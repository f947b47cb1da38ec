// Running a test as a user whom permission bits bind.
#pragma once

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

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

    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto filter = std::string ("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::error_code error;
    const auto executable = std::filesystem::read_symlink ("/proc/self/exe", error).string();

    if (error)
    {
        ADD_FAILURE() << "cannot find this test program to run it as another user: " << error.message();
        return false;
    }

    // Everything the child needs is made before the fork: a process with threads may only make
    // system calls between fork and exec.
    std::string brief = "--gtest_brief=1";
    char* arguments[] = { const_cast<char*> (executable.c_str()), const_cast<char*> (filter.c_str()), brief.data(),
                          nullptr };
    constexpr int cannotBecomeUser = 121, cannotRun = 122;

    const auto child = ::fork();

    if (child == 0)
    {
        if (::setgroups (0, nullptr) != 0 || ::setgid (unprivilegedGroup) != 0 || ::setuid (unprivilegedUser) != 0)
            ::_exit (cannotBecomeUser);

        ::execv (arguments[0], arguments);
        ::_exit (cannotRun);
    }

    if (child < 0)
    {
        ADD_FAILURE() << "cannot start a process to run the test as the user nobody";
        return false;
    }

    int status = 0;

    while (::waitpid (child, &status, 0) < 0 && errno == EINTR)
    {
    }

    const auto code = WIFEXITED (status) ? WEXITSTATUS (status) : -1;
    EXPECT_NE (code, cannotBecomeUser) << "root cannot become the user nobody here (uid " << unprivilegedUser
                                       << "), so the test cannot run without root's rights";
    EXPECT_NE (code, cannotRun) << "the user nobody cannot run " << executable;
    EXPECT_EQ (code, 0) << "the test failed when run as the user nobody: its report is above";
    return false;
}
} // namespace testing_support
