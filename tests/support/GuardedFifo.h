// A FIFO put where a file is expected, that sets free a reader caught waiting on it.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support
{
/** Opening a FIFO for reading waits until a writer comes, and reading it waits for data. Code that
    must not wait on one is tested with this in the file's place: a guard looks at it now and then and,
    when it finds a reader there, opens it for writing and closes it again, so the reader meets the end
    of the data and goes on. The test then fails on the count instead of hanging.
*/
class GuardedFifo
{
public:
    explicit GuardedFifo (std::string pathToMake, std::chrono::milliseconds patience = std::chrono::seconds (2)) :
        path (std::move (pathToMake)),
        made (::mkfifo (path.c_str(), 0644) == 0),
        guard ([this, patience] { watch (patience); })
    {
    }

    ~GuardedFifo()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            stopping = true;
        }

        woken.notify_all();
        guard.join();
    }

    GuardedFifo (const GuardedFifo&) = delete;
    GuardedFifo& operator= (const GuardedFifo&) = delete;

    bool wasMade() const { return made; }

    // How many readers the guard found waiting and set free so far.
    int readersSetFree() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return setFree;
    }

    // Whether a FIFO is still at the path (a write may have put a file in its place).
    bool isStillThere() const
    {
        std::error_code error;
        return std::filesystem::is_fifo (std::filesystem::symlink_status (path, error));
    }

private:
    void watch (std::chrono::milliseconds patience)
    {
        std::unique_lock<std::mutex> lock (mutex);

        while (!woken.wait_for (lock, patience, [this] { return stopping; }))
        {
            // Opening for writing without waiting succeeds only while a reader has the FIFO open.
            const auto writer = ::open (path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);

            if (writer >= 0)
            {
                ::close (writer);
                ++setFree;
            }
        }
    }

    const std::string path;
    const bool made;
    mutable std::mutex mutex;
    std::condition_variable woken;
    bool stopping = false;
    int setFree = 0;
    std::thread guard;
};
} // namespace testing_support
