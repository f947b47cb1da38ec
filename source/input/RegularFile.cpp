// Reading and rewriting plain files, whatever the user has put at their paths.
#include "input/RegularFile.h"

#include "input/FileDescriptor.h"

#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>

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

bool writeAllAt (int descriptor, const std::string& text)
{
    std::size_t done = 0;

    while (done < text.size())
    {
        const auto count = ::pwrite (descriptor, text.data() + done, text.size() - done, (off_t) done);

        if (count < 0 && errno == EINTR)
            continue;

        if (count <= 0)
            return false;

        done += (std::size_t) count;
    }

    return true;
}

// A name no other writer, in this process or another, picks at the same time.
std::string uniqueTemporarySuffix()
{
    static std::atomic<std::uint32_t> counter{ 0 };
    const auto token = juce::String::toHexString (juce::Random::getSystemRandom().nextInt64())
                       + juce::String::toHexString (juce::Time::getHighResolutionTicks())
                       + juce::String::toHexString ((int) ++counter);
    return "." + token.toStdString() + ".tmp";
}

enum class Replacement
{
    done,
    failed,    // the old content stays
    impossible // no new file can take the old one's place
};

Replacement replaceWhole (const std::filesystem::path& target, const std::string& text, const FileStatus& original)
{
    auto temporary = target;
    temporary += uniqueTemporarySuffix();

    FileDescriptor file (::open (temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));

    if (!file.isOpen())
        return Replacement::impossible;

    const auto abandon = [&temporary] (Replacement outcome)
    {
        ::unlink (temporary.c_str());
        return outcome;
    };

    if (!writeAllAt (file.get(), text))
        return abandon (Replacement::failed);

    // The owner first: giving a file away clears its set-user-ID bits, which the mode then restores.
    FileStatus made{};

    if (::fstat (file.get(), &made) != 0)
        return abandon (Replacement::failed);

    if ((made.st_uid != original.st_uid || made.st_gid != original.st_gid)
        && ::fchown (file.get(), original.st_uid, original.st_gid) != 0)
        return abandon (Replacement::impossible);

    if (::fchmod (file.get(), original.st_mode & 07777) != 0)
        return abandon (Replacement::impossible);

    if (!file.close())
        return abandon (Replacement::failed);

    if (::rename (temporary.c_str(), target.c_str()) != 0)
        return abandon (Replacement::impossible);

    return Replacement::done;
}

// Readers may meet the file half written meanwhile; the new text goes over the old before the file is
// cut to its length, so a write that fails part-way leaves no empty file.
void writeInPlace (int descriptor, const std::string& text)
{
    if (writeAllAt (descriptor, text))
        ::ftruncate (descriptor, (off_t) text.size());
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

void rewriteRegularFile (const std::string& path, const std::string& text)
{
    // The file that a link at the path leads to, through any number of links.
    std::error_code error;
    const auto target = std::filesystem::canonical (std::filesystem::u8path (path), error);

    if (error)
        return;

    // Opened for writing first, as the test of whether this user may write the file at all; not cut short,
    // since its content stays until the new one is in place.
    FileDescriptor file (::open (target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    FileStatus status{};

    if (!file.isOpen() || ::fstat (file.get(), &status) != 0 || !S_ISREG (status.st_mode))
        return;

    if (replaceWhole (target, text, status) == Replacement::impossible)
        writeInPlace (file.get(), text);
}
