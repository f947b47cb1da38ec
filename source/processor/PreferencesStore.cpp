// The per-user preferences file: integers by key, shared by every instance of the plug-in.
#include "processor/PreferencesStore.h"

#include "input/FileCreation.h"
#include "input/JsonWithinNesting.h"
#include "input/LockedRegularFile.h"

#include <juce_core/juce_core.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

namespace
{
/* Two writers must not interleave their read-modify-write cycles, or one key is lost, whether they are
   threads or processes: two hosts, or two builds of the plug-in in one host. Each access locks the file
   itself, shared to read and exclusive to change. The waits are bounded, so that a holder stuck for good
   cannot stall a host's thread for long: a write that cannot have the lock gives up and leaves the file as
   it is, and a read goes on without it: a file replaced whole needs no lock to be read, and one met half
   written in place only gives no value, which the caller's default stands in for. The bounds are on a wait
   in which nobody takes a turn; reads have the shorter one, since five of them create an instance. */
constexpr auto maxReadWait = std::chrono::milliseconds (250);
constexpr auto maxWriteWait = std::chrono::milliseconds (1000);

/** After a whole wait gives up, the holder may be stuck for good (a host stopped in a debugger): for a while
    accesses wait a tenth as long, so that the holder costs this process one whole wait and not one for each
    of the reads of every instance a project creates, while a holder that is only slow still lets them have
    their turns. Only a whole wait that gives up starts that while; a short one does not make it longer. */
constexpr auto shortWaitsAfterAGiveUp = std::chrono::seconds (30);
std::atomic<std::chrono::steady_clock::rep> shortWaitsUntil{
    std::numeric_limits<std::chrono::steady_clock::rep>::min()
};

/** How long one access waits for its turn. */
class TurnWait
{
public:
    explicit TurnWait (std::chrono::milliseconds whole) :
        isShort (std::chrono::steady_clock::now().time_since_epoch().count() < shortWaitsUntil.load()),
        bound (isShort ? whole / 10 : whole)
    {
    }

    /** Notes how the wait for the file's lock ended. */
    void ended (const LockedRegularFile& file) const
    {
        if (!isShort && file.isOpen() && !file.isLocked())
            shortWaitsUntil = (std::chrono::steady_clock::now() + shortWaitsAfterAGiveUp).time_since_epoch().count();
    }

    const bool isShort;
    const std::chrono::milliseconds bound;
};

/** The file's document: a discarded value when its content is bad (not JSON, too large, nested too deep)
    or there is no file; nothing when a file is there but cannot be read, which is not content to replace.
*/
std::optional<nlohmann::json> readDocument (const LockedRegularFile& file)
{
    const auto content = file.read (maxPreferencesBytes);

    switch (content.result)
    {
        case FileReadResult::read:
            return parseJsonWithinNesting (content.bytes);
        case FileReadResult::missing:
        case FileReadResult::tooLarge:
            return nlohmann::json (nlohmann::json::value_t::discarded);
        case FileReadResult::unreadable:
            break;
    }

    return std::nullopt;
}

/** A writer that finds no file once it has the lock, removed by the user or another program while the
    writer waited, makes it anew and writes its key there, this many times at most: whoever removes it again
    and again must not keep the thread. */
constexpr int maxRemakesOfAFileGone = 3;

// The file and its folders, created empty when missing, as every access does.
std::string createPreferencesFile()
{
    const auto path = getPreferencesFilePath();
    createFileAndFolders (path);
    return path;
}

std::optional<int> toInt (const nlohmann::json& member)
{
    constexpr auto lowest = std::numeric_limits<int>::min();
    constexpr auto highest = std::numeric_limits<int>::max();

    if (member.is_boolean())
        return member.get<bool>() ? 1 : 0;

    if (member.is_number_unsigned())
    {
        const auto number = member.get<std::uint64_t>();
        return number <= static_cast<std::uint64_t> (highest) ? std::optional<int> (static_cast<int> (number))
                                                              : std::nullopt;
    }

    if (member.is_number_integer())
    {
        const auto number = member.get<std::int64_t>();
        return number >= lowest && number <= highest ? std::optional<int> (static_cast<int> (number)) : std::nullopt;
    }

    if (member.is_number_float())
    {
        const auto number = std::trunc (member.get<double>());
        return std::isfinite (number) && number >= lowest && number <= highest
                   ? std::optional<int> (static_cast<int> (number))
                   : std::nullopt;
    }

    return std::nullopt;
}

enum class Write
{
    ended,   // written, or given up as the header tells
    fileGone // no file to lock, and nothing written
};

Write writeUnderTheLock (const std::string& key, int value)
{
    const auto path = createPreferencesFile();
    const TurnWait wait (maxWriteWait);
    LockedRegularFile file (path, LockedRegularFile::Access::change, wait.bound);
    wait.ended (file);

    if (file.isMissing())
        return Write::fileGone;

    if (!file.isLocked())
        return Write::ended;

    auto document = readDocument (file);

    if (!document.has_value())
        return Write::ended;

    // Content that is not a JSON object cannot hold the key: a fresh object replaces it.
    if (!document->is_object())
        *document = nlohmann::json::object();

    (*document)[key] = value;
    const auto text = document->dump();

    // A file too large to read back would be bad content, replaced by the key alone on the next write.
    if (text.size() > maxPreferencesBytes)
        return Write::ended;

    // No other writer is mid-write while this one holds the lock: a new file of another is abandoned.
    removeAbandonedReplacements (path);

    // Written in place, the document may be padded with blanks, which JSON reads as nothing.
    file.rewrite (text, ' ');
    return Write::ended;
}
} // namespace

std::string getPreferencesFilePath()
{
    const auto folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    const auto path = folder.getFullPathName() + "/Grimwald/" + juce::String::fromUTF8 (preferencesFileName.c_str());
    return juce::File (path).getFullPathName().toStdString();
}

bool readIntPreference (const std::string& key, int& value) noexcept
{
    try
    {
        const TurnWait wait (maxReadWait);
        const LockedRegularFile file (createPreferencesFile(), LockedRegularFile::Access::read, wait.bound);
        wait.ended (file);
        const auto document = readDocument (file);

        if (!document.has_value() || !document->is_object())
            return false;

        const auto member = document->find (key);

        if (member == document->end())
            return false;

        if (const auto number = toInt (*member))
        {
            value = *number;
            return true;
        }
    }
    catch (...)
    {
    }

    return false;
}

void writeIntPreference (const std::string& key, int value) noexcept
{
    try
    {
        for (int remade = 0; remade <= maxRemakesOfAFileGone; ++remade)
            if (writeUnderTheLock (key, value) == Write::ended)
                return;
    }
    catch (...)
    {
    }
}
