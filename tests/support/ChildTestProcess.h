// The current test run again in a child process of this test program, with more in its environment.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support
{
/** Starts this test program in a child process that runs the current test alone, with the given
    "NAME=value" texts added to its environment; the test tells from them which part it plays there.

    A process with threads may only make system calls between fork and exec, so everything the child
    needs is made before the fork, and prepare, run in the child before the exec, must only make system
    calls; when it returns false the child ends with preparationFailed.
*/
class ChildTestProcess
{
public:
    static constexpr int preparationFailed = 123;
    static constexpr int cannotRun = 124;

    explicit ChildTestProcess (const std::vector<std::string>& variables, bool (*prepare) (const void*) = nullptr,
                               const void* context = nullptr)
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        filter = std::string ("--gtest_filter=") + test->test_suite_name() + "." + test->name();
        std::error_code error;
        executable = std::filesystem::read_symlink ("/proc/self/exe", error).string();

        if (error)
        {
            ADD_FAILURE() << "cannot find this test program to run it again: " << error.message();
            return;
        }

        for (char** variable = environ; *variable != nullptr; ++variable)
            environment.emplace_back (*variable);

        environment.insert (environment.end(), variables.begin(), variables.end());
        std::vector<char*> environmentPointers;

        for (auto& variable : environment)
            environmentPointers.push_back (variable.data());

        environmentPointers.push_back (nullptr);
        char* arguments[] = { executable.data(), filter.data(), brief.data(), nullptr };

        child = ::fork();

        if (child == 0)
        {
            if (prepare != nullptr && !prepare (context))
                ::_exit (preparationFailed);

            ::execve (arguments[0], arguments, environmentPointers.data());
            ::_exit (cannotRun);
        }

        if (child < 0)
            ADD_FAILURE() << "cannot start a process to run the test again";
    }

    ChildTestProcess (const ChildTestProcess&) = delete;
    ChildTestProcess& operator= (const ChildTestProcess&) = delete;

    ~ChildTestProcess() { waitForExit(); }

    // The child's exit code once it has ended; -1 when it was killed or never started.
    int waitForExit()
    {
        if (child > 0)
        {
            int status = 0;

            while (::waitpid (child, &status, 0) < 0 && errno == EINTR)
            {
            }

            exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : -1;
            child = -1;
        }

        return exitCode;
    }

private:
    std::string executable;
    std::string filter;
    std::string brief = "--gtest_brief=1";
    std::vector<std::string> environment;
    pid_t child = -1;
    int exitCode = -1;
};
} // namespace testing_support
