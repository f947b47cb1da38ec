// A program run in a child process of a test, among them the current test run again in this test program.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support
{
/** Starts a program in a child process, with the given "NAME=value" texts added to the environment.

    A process with threads may only make system calls between fork and exec, so everything the child
    needs is made before the fork, and prepare, run in the child before the exec, must only make system
    calls; when it returns false the child ends with preparationFailed.
*/
class ChildProcess
{
public:
    static constexpr int preparationFailed = 123;
    static constexpr int cannotRun = 124;

    /** The command line: the program's path, then its arguments. */
    ChildProcess (std::vector<std::string> commandLine, const std::vector<std::string>& variables,
                  bool (*prepare) (const void*) = nullptr, const void* context = nullptr) :
        arguments (std::move (commandLine))
    {
        if (arguments.empty() || arguments.front().empty())
            return;

        for (char** variable = environ; *variable != nullptr; ++variable)
            environment.emplace_back (*variable);

        environment.insert (environment.end(), variables.begin(), variables.end());
        std::vector<char*> environmentPointers, argumentPointers;

        for (auto& variable : environment)
            environmentPointers.push_back (variable.data());

        for (auto& argument : arguments)
            argumentPointers.push_back (argument.data());

        environmentPointers.push_back (nullptr);
        argumentPointers.push_back (nullptr);

        child = ::fork();

        if (child == 0)
        {
            if (prepare != nullptr && !prepare (context))
                ::_exit (preparationFailed);

            ::execve (argumentPointers[0], argumentPointers.data(), environmentPointers.data());
            ::_exit (cannotRun);
        }

        if (child < 0)
            ADD_FAILURE() << "cannot start a process to run " << arguments.front();
    }

    ChildProcess (const ChildProcess&) = delete;
    ChildProcess& operator= (const ChildProcess&) = delete;

    ~ChildProcess() { waitForExit(); }

    // The child's process id while it runs, as /proc names it.
    pid_t getId() const { return child; }

    // Ends the child at once, wherever it is.
    void kill()
    {
        if (child > 0)
            ::kill (child, SIGKILL);
    }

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
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    pid_t child = -1;
    int exitCode = -1;
};

/** Starts this test program in a child process that runs the current test alone; the test tells from the
    variables added to its environment which part it plays there. */
class ChildTestProcess : public ChildProcess
{
public:
    explicit ChildTestProcess (const std::vector<std::string>& variables, bool (*prepare) (const void*) = nullptr,
                               const void* context = nullptr) :
        ChildProcess (currentTestAlone(), variables, prepare, context)
    {
    }

private:
    static std::vector<std::string> currentTestAlone()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::error_code error;
        const auto executable = std::filesystem::read_symlink ("/proc/self/exe", error).string();

        if (error)
        {
            ADD_FAILURE() << "cannot find this test program to run it again: " << error.message();
            return {};
        }

        return { executable, std::string ("--gtest_filter=") + test->test_suite_name() + "." + test->name(),
                 "--gtest_brief=1" };
    }
};
} // namespace testing_support
