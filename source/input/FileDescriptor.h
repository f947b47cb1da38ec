// An open file of the operating system, closed when its owner goes.
#pragma once

#include <unistd.h>

#include <utility>

// Owns one POSIX file descriptor; -1 owns nothing.
class FileDescriptor
{
public:
    FileDescriptor() noexcept = default;
    explicit FileDescriptor (int descriptorToOwn) noexcept : descriptor (descriptorToOwn) {}
    ~FileDescriptor() { close(); }

    FileDescriptor (FileDescriptor&& other) noexcept : descriptor (other.release()) {}

    FileDescriptor& operator= (FileDescriptor&& other) noexcept
    {
        if (this != &other)
        {
            close();
            descriptor = other.release();
        }

        return *this;
    }

    FileDescriptor (const FileDescriptor&) = delete;
    FileDescriptor& operator= (const FileDescriptor&) = delete;

    bool isOpen() const noexcept { return descriptor >= 0; }
    int get() const noexcept { return descriptor; }

    // Gives the descriptor up without closing it.
    int release() noexcept { return std::exchange (descriptor, -1); }

    // Closes the descriptor now; false when the system reports an error, which for a file just written
    // can be the first news of a write that failed.
    bool close() noexcept
    {
        const auto closing = release();
        return closing < 0 || ::close (closing) == 0;
    }

private:
    int descriptor = -1;
};
