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

// Want of room for the new file fails the write, old content kept: it is no reason to write in place on
// a file system that is full. Other errors (no permission, a read-only folder, a file mounted at the
// path) mean that no new file can be put there.
Replacement whenNotMade (int error)
{
    return error == ENOSPC || error == EDQUOT ? Replacement::failed : Replacement::impossible;
}

bool isReplacementOf (const std::string& name, const std::string& fileName)
{
    const std::string end = ".tmp";

    if (name.size() <= fileName.size() + 1 + end.size() || name.compare (0, fileName.size(), fileName) != 0
        || name[fileName.size()] != '.' || name.compare (name.size() - end.size(), end.size(), end) != 0)
        return false;

    return std::all_of (name.begin() + (std::ptrdiff_t) fileName.size() + 1, name.end() - (std::ptrdiff_t) end.size(),
                        [] (char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

Replacement replaceWhole (const std::filesystem::path& target, const std::string& text, const FileStatus& original)
{
    auto temporary = target;
    temporary += uniqueTemporarySuffix();

    FileDescriptor file (::open (temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));

    if (!file.isOpen())
        return whenNotMade (errno);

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
        return abandon (whenNotMade (errno));

    return Replacement::done;
}

// Takes the disk space for the file's first bytes before they are written, so that a full file system
// refuses the write before any byte changes. A file system that cannot reserve space goes on without.
bool reserveSpace (int descriptor, std::size_t size)
{
    if (size == 0)
        return true;

    for (;;)
    {
        if (::fallocate (descriptor, FALLOC_FL_KEEP_SIZE, 0, (off_t) size) == 0)
            return true;

        if (errno != EINTR)
            return errno == EOPNOTSUPP || errno == ENOSYS;
    }
}

/** The new text goes over the old in one write, padded with the blank to the old length, and only then is
    the file cut to the text's length, so that a writer killed in between leaves a whole text behind. The
    bytes that the write goes over are kept first: a write that fails part-way all the same (a file size
    limit, a file system that reserves nothing) puts them back and the old length with them.
*/
void writeInPlace (int descriptor, const std::string& text, char blank, const FileStatus& original)
{
    const auto oldSize = (std::size_t) original.st_size;
    auto padded = text;

    if (padded.size() < oldSize)
        padded.append (oldSize - padded.size(), blank);

    if (!reserveSpace (descriptor, padded.size()))
        return;

    std::string old (oldSize, '\0');
    const auto kept = ::lseek (descriptor, 0, SEEK_SET) == 0 ? readInto (descriptor, old.data(), old.size()) : -1;

    if (kept < 0)
        return;

    old.resize ((std::size_t) kept);

    if (writeAllAt (descriptor, padded)
        && (padded.size() == text.size() || ::ftruncate (descriptor, (off_t) text.size()) == 0))
        return;

    writeAllAt (descriptor, old);
    ::ftruncate (descriptor, original.st_size);
}
} // namespace

FileContent readRegularFile (const std::string& path, std::size_t maxBytes)
{
    FileStatus status{};
    auto failure = FileReadResult::unreadable;
    const auto file = openRegularFile (path, status, failure);

    if (!file.isOpen())
        return { failure, {} };

    return readOpenRegularFile (file.get(), maxBytes);
}

FileContent readOpenRegularFile (int descriptor, std::size_t maxBytes)
{
    FileStatus status{};

    if (::fstat (descriptor, &status) != 0 || !S_ISREG (status.st_mode) || ::lseek (descriptor, 0, SEEK_SET) != 0)
        return { FileReadResult::unreadable, {} };

    if ((std::uintmax_t) status.st_size > maxBytes)
        return { FileReadResult::tooLarge, {} };

    // One byte more than allowed tells a file that grew past the limit since its size was taken.
    const auto limit = maxBytes + 1;
    std::string bytes ((std::size_t) status.st_size + 1, '\0');
    std::size_t done = 0;

    for (;;)
    {
        const auto count = readInto (descriptor, bytes.data() + done, bytes.size() - done);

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

void rewriteOpenRegularFile (const std::string& path, int descriptor, const std::string& text, char blank)
{
    // The file that a link at the path leads to, through any number of links, is the one replaced.
    std::error_code error;
    const auto target = std::filesystem::canonical (std::filesystem::u8path (path), error);
    FileStatus status{}, named{};

    if (error || ::fstat (descriptor, &status) != 0 || !S_ISREG (status.st_mode) || ::stat (target.c_str(), &named) != 0
        || named.st_dev != status.st_dev || named.st_ino != status.st_ino)
        return;

    if (replaceWhole (target, text, status) == Replacement::impossible)
        writeInPlace (descriptor, text, blank, status);
}

void removeAbandonedReplacements (const std::string& path)
{
    std::error_code error;
    const auto target = std::filesystem::canonical (std::filesystem::u8path (path), error);

    if (error)
        return;

    const auto fileName = target.filename().string();

    for (auto entry = std::filesystem::directory_iterator (target.parent_path(), error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment (error))
    {
        std::error_code ignored;

        if (isReplacementOf (entry->path().filename().string(), fileName)
            && entry->symlink_status (ignored).type() == std::filesystem::file_type::regular)
            std::filesystem::remove (entry->path(), ignored);
    }
}
