// Reading plain files, whatever the user has put at their paths.
#include "processor/RegularFile.h"

#include "processor/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace
{
using FileStatus = struct stat;

/** Opens the path for reading and keeps it open only when it is a regular file. The open does not
    wait, as opening a FIFO for reading otherwise would until a writer comes; the type is then taken
    from the opened file itself, so nothing can be swapped in between a check and the open.
*/
FileDescriptor openRegularFile (const std::string& path, FileStatus& status, FileReadResult& failure)
{
    FileDescriptor file (::open (path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));

    if (!file.isOpen())
    {
        failure = errno == ENOENT ? FileReadResult::missing : FileReadResult::unreadable;
        return {};
    }

    if (::fstat (file.get(), &status) != 0 || !S_ISREG (status.st_mode))
    {
        failure = FileReadResult::unreadable;
        return {};
    }

    return file;
}

// Reads into the buffer from its first byte on until the file ends or the buffer is full; the number of
// bytes read, or -1 on an error of the file system.
std::ptrdiff_t readInto (int descriptor, char* buffer, std::size_t size)
{
    std::size_t done = 0;

    while (done < size)
    {
        const auto count = ::read (descriptor, buffer + done, size - done);

        if (count == 0)
            break;

        if (count < 0)
        {
            if (errno == EINTR)
                continue;

            return -1;
        }

        done += (std::size_t) count;
    }

    return (std::ptrdiff_t) done;
}

} // namespace

FileContent readRegularFile (const std::string& path, std::size_t maxBytes)
{
    FileStatus status{};
    auto failure = FileReadResult::unreadable;
    const auto file = openRegularFile (path, status, failure);

    if (!file.isOpen())
        return { failure, {} };

    if ((std::uintmax_t) status.st_size > maxBytes)
        return { FileReadResult::tooLarge, {} };

    // One byte more than allowed tells a file that grew past the limit since its size was taken.
    const auto limit = maxBytes + 1;
    std::string bytes ((std::size_t) status.st_size + 1, '\0');
    std::size_t done = 0;

    for (;;)
    {
        const auto count = readInto (file.get(), bytes.data() + done, bytes.size() - done);

        if (count < 0)
            return { FileReadResult::unreadable, {} };

        done += (std::size_t) count;

        if (done < bytes.size())
            break;

        if (done == limit)
            return { FileReadResult::tooLarge, {} };

        // The file grew since its size was taken.
        bytes.resize (std::min (limit, 2 * bytes.size()));
    }

    bytes.resize (done);
    return { FileReadResult::read, std::move (bytes) };
}

std::string readRegularFileHead (const std::string& path, std::size_t count)
{
    FileStatus status{};
    auto failure = FileReadResult::unreadable;
    const auto file = openRegularFile (path, status, failure);

    if (!file.isOpen())
        return {};

    std::string bytes (count, '\0');
    const auto read = readInto (file.get(), bytes.data(), count);
    bytes.resize (read < 0 ? 0 : (std::size_t) read);
    return bytes;
}
