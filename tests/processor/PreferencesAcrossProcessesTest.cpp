// Tests of the preferences file shared by processes: writers at once, first accesses in fresh homes, a file
// removed under a waiting writer, and writers killed mid-way.
#include "processor/PreferencesStore.h"

#include "input/FileDescriptor.h"
#include "programs/PreferencesWriterSteps.h"
#include "support/ChildTestProcess.h"
#include "support/ScopedPreferencesFolder.h"
#include "support/UniqueTemporaryFolder.h"
#include "support/WithoutRootRights.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace fs = std::filesystem;

fs::path pathOf (const juce::File& file)
{
    return fs::u8path (file.getFullPathName().toStdString());
}

std::string bytesOf (const fs::path& file)
{
    std::ifstream stream (file, std::ios::binary);
    return { std::istreambuf_iterator<char> (stream), std::istreambuf_iterator<char>() };
}

std::string bytesOf (const juce::File& file)
{
    return bytesOf (pathOf (file));
}

// Whether the process comes to hold the file open within half a minute.
bool comesToHaveOpen (pid_t process, const fs::path& file)
{
    const auto openFiles = fs::path ("/proc") / std::to_string (process) / "fd";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (30);

    while (std::chrono::steady_clock::now() < giveUp)
    {
        std::error_code error;

        for (fs::directory_iterator entry (openFiles, error), end; !error && entry != end; entry.increment (error))
        {
            std::error_code gone;

            if (fs::read_symlink (entry->path(), gone) == file)
                return true;
        }

        std::this_thread::sleep_for (std::chrono::microseconds (100));
    }

    return false;
}

// A key stored before the writers start, which none of them writes.
const std::string keptKey = "KEEP";
constexpr int keptValue = 7;

enum class Place
{
    plainFolder,
    besideAFolderAtTheOldLockPath, // where an earlier build kept its lock, which it could then not open
    readOnlyFolder                 // no new file can be made: every write goes in place
};

struct WritersCase
{
    const char* what;
    int writers;
    int keysPerWriter;
    int rounds; // each writer writes each of its keys this many times, the round as the value
    Place place;
};

const WritersCase writersCases[] = {
    { "two writers of four keys, 400 times over", 2, 4, 400, Place::plainFolder },
    { "sixteen writers of 150 keys", 16, 150, 1, Place::plainFolder },
    { "eight writers beside a folder at the old lock file's path", 8, 50, 1, Place::besideAFolderAtTheOldLockPath },
    { "sixteen writers of 50 keys in a read-only folder", 16, 50, 1, Place::readOnlyFolder },
};

/** The writer program with its arguments. */
std::vector<std::string> writerCommand (std::vector<std::string> arguments)
{
    arguments.insert (arguments.begin(), ZORVANE_PREFERENCES_WRITER);
    return arguments;
}

std::string writerName (int writer)
{
    return "W" + std::to_string (writer);
}

// Between fork and exec: the end of the pipe on which the writer tells what it finished is kept open.
bool keepOpenInTheWriter (const void* descriptor)
{
    return ::fcntl (*static_cast<const int*> (descriptor), F_SETFD, 0) == 0;
}

// Reads the count of bytes from the pipe, or fewer when every writer has closed it.
int readFromPipe (int descriptor, int count)
{
    int done = 0;
    char bytes[256];

    while (done < count)
    {
        const auto read = ::read (descriptor, bytes, (size_t) std::min (count - done, (int) sizeof (bytes)));

        if (read < 0 && errno == EINTR)
            continue;

        if (read <= 0)
            break;

        done += (int) read;
    }

    return done;
}

// An open file holding an exclusive lock until it is let go.
FileDescriptor openLocked (const fs::path& path)
{
    FileDescriptor file (::open (path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    EXPECT_TRUE (file.isOpen() && ::flock (file.get(), LOCK_EX) == 0) << path;
    return file;
}

void letGo (FileDescriptor& file)
{
    ::flock (file.get(), LOCK_UN);
    file.close();
}
} // namespace

TEST (PreferencesAcrossProcesses, WritersAtOnceKeepEveryKeyAndTheKeysStoredBefore)
{
    // The read-only folder binds only a user without root's rights.
    if (!testing_support::runsHereWithoutRootRights())
        return;

    for (const auto& c : writersCases)
    {
        SCOPED_TRACE (c.what);
        const testing_support::ScopedPreferencesFolder preferences;
        const auto folder = preferences.getPreferencesFile().getParentDirectory();
        preferences.writePreferences ("{\"" + keptKey + "\":" + std::to_string (keptValue) + "}");

        if (c.place == Place::besideAFolderAtTheOldLockPath)
        {
            ASSERT_TRUE (folder.getChildFile ("ZV_pref.json.lock").createDirectory());
        }

        if (c.place == Place::readOnlyFolder)
            fs::permissions (pathOf (folder), fs::perms (0555));

        // The writers start together once all of them are there, so that their writes overlap.
        const auto start = preferences.getPreferencesFile().getParentDirectory().getSiblingFile ("start");
        std::vector<std::unique_ptr<testing_support::ChildProcess>> writers;

        for (int writer = 0; writer < c.writers; ++writer)
            writers.push_back (std::make_unique<testing_support::ChildProcess> (
                writerCommand ({ "keys", writerName (writer), std::to_string (c.keysPerWriter),
                                 std::to_string (c.rounds), start.getFullPathName().toStdString() }),
                std::vector<std::string>()));

        ASSERT_TRUE (start.create());

        for (auto& writer : writers)
            EXPECT_EQ (writer->waitForExit(), 0);

        int lost = 0;

        for (int writer = 0; writer < c.writers; ++writer)
        {
            for (int key = 0; key < c.keysPerWriter; ++key)
            {
                int value = -1;

                if (!readIntPreference (preferences_writer::keyOf (writerName (writer), key), value)
                    || value != c.rounds - 1)
                    ++lost;
            }
        }

        EXPECT_EQ (lost, 0) << "keys lost or left at an earlier value, of " << c.writers * c.keysPerWriter;

        int kept = -1;
        EXPECT_TRUE (readIntPreference (keptKey, kept));
        EXPECT_EQ (kept, keptValue);

        fs::permissions (pathOf (folder), fs::perms::owner_all);
    }
}

TEST (PreferencesAcrossProcesses, WritersWhoseFirstAccessMakesTheFolderAndTheFileKeepEveryKey)
{
    // Each round has a home folder of its own with no ".config" in it yet, so every writer's first access
    // makes the folders and the file, all of them at once: they wait at the round's gate, and its release wakes
    // them together. Every other writer reads its key first, as the plug-in's processor does.
    constexpr int writers = 8;
    constexpr int rounds = 100;
    const auto temporary = testing_support::createUniqueTemporaryFolder ("zorvane-fresh-homes-");
    const testing_support::ScopedPreferencesFolder deletedAfterwards (temporary);
    const auto folder = pathOf (temporary);
    const auto homeOf = [&folder] (int round)
    {
        return folder / ("home" + std::to_string (round));
    };

    int told[2];
    ASSERT_EQ (::pipe2 (told, O_CLOEXEC), 0);
    FileDescriptor toldHere (told[0]), toldByTheWriters (told[1]);
    std::vector<std::unique_ptr<testing_support::ChildProcess>> children;
    std::vector<FileDescriptor> gates;

    for (int round = 0; round < rounds; ++round)
    {
        fs::create_directory (homeOf (round));
        gates.push_back (openLocked (folder / ("gate" + std::to_string (round))));
    }

    for (int writer = 0; writer < writers; ++writer)
        children.push_back (std::make_unique<testing_support::ChildProcess> (
            writerCommand ({ "first", writerName (writer), folder.string(), std::to_string (rounds),
                             writer % 2 == 0 ? "0" : "1", std::to_string (told[1]) }),
            std::vector<std::string>(), keepOpenInTheWriter, &told[1]));

    toldByTheWriters.close();

    for (int round = 0; round < rounds; ++round)
    {
        letGo (gates[(size_t) round]);
        ASSERT_EQ (readFromPipe (toldHere.get(), writers), writers) << "a writer stopped in round " << round;
    }

    for (auto& child : children)
        EXPECT_EQ (child->waitForExit(), 0);

    int lost = 0;

    for (int round = 0; round < rounds; ++round)
    {
        const auto document =
            nlohmann::json::parse (bytesOf (homeOf (round) / ".config/Grimwald/ZV_pref.json"), nullptr, false);

        for (int writer = 0; writer < writers; ++writer)
            if (!document.is_object() || document.value (writerName (writer), -1) != round)
                ++lost;
    }

    EXPECT_EQ (lost, 0) << "keys lost, of " << writers * rounds;
}

TEST (PreferencesAcrossProcesses, AWriterThatFindsTheFileRemovedWhileItWaitedForTheLockMakesItAnew)
{
    const testing_support::ScopedPreferencesFolder preferences;
    preferences.writePreferences ("{\"" + keptKey + "\":" + std::to_string (keptValue) + "}");
    const auto file = fs::canonical (pathOf (preferences.getPreferencesFile()));
    const auto start = file.parent_path().parent_path() / "start";

    // The writer starts before this test opens the file, so the open file it is seen holding is its own. Once
    // it has the file open it waits for this test's lock, and the file is removed before it can have it.
    testing_support::ChildProcess writer (writerCommand ({ "keys", "W", "1", "1", start.string() }), {});
    auto held = openLocked (file);
    ASSERT_TRUE (std::ofstream (start).good());
    ASSERT_TRUE (comesToHaveOpen (writer.getId(), file)) << "the writer never opened the file";
    ASSERT_EQ (::unlink (file.c_str()), 0);
    letGo (held);
    EXPECT_EQ (writer.waitForExit(), 0);

    int value = -1;
    EXPECT_TRUE (readIntPreference (preferences_writer::keyOf ("W", 0), value));
    EXPECT_EQ (value, 0);
}

namespace
{
using preferences_writer::keyOfStep;
using preferences_writer::stepKeys;
using preferences_writer::valueOfStep;

/** Whether the file's text is a whole document holding the kept key and, for every key, the value of the
    last step that wrote it among those finished, or that of the step in flight.
*/
::testing::AssertionResult holdsEveryFinishedStep (const std::string& text, int finished)
{
    const auto document = nlohmann::json::parse (text, nullptr, false);

    if (!document.is_object())
        return ::testing::AssertionFailure() << "not a whole document: " << text;

    if (document.value (keptKey, -1) != keptValue)
        return ::testing::AssertionFailure() << "the kept key is gone: " << text;

    for (int step = std::max (0, finished - stepKeys); step < finished; ++step)
    {
        const auto key = keyOfStep (step);
        const auto inFlight = finished % stepKeys == step % stepKeys;
        const auto value = document.value (key, -1);

        if (value != valueOfStep (step) && !(inFlight && value == valueOfStep (finished)))
            return ::testing::AssertionFailure()
                   << key << " holds " << value << " after " << finished << " finished steps: " << text;
    }

    return ::testing::AssertionSuccess();
}
} // namespace

TEST (PreferencesAcrossProcesses, AWriterKilledAtAnyMomentLeavesAWholeFileWithEveryKeyItStored)
{
    // The read-only folder binds only a user without root's rights.
    if (!testing_support::runsHereWithoutRootRights())
        return;

    constexpr int kills = 400;
    const auto seed = std::random_device{}();
    std::mt19937 random (seed);
    std::uniform_int_distribution<int> moment (0, 1500);
    SCOPED_TRACE ("random seed " + std::to_string (seed));

    // Through new files renamed over the old, and in place in a read-only folder, where the file stays
    // within one page.
    for (const auto folderMode : { fs::perms (0755), fs::perms (0555) })
    {
        SCOPED_TRACE (folderMode == fs::perms (0555) ? "in place" : "through new files");
        const testing_support::ScopedPreferencesFolder preferences;
        const auto file = preferences.getPreferencesFile();
        preferences.writePreferences ("{\"" + keptKey + "\":" + std::to_string (keptValue) + "}");
        fs::permissions (pathOf (file.getParentDirectory()), folderMode);
        int finished = 0;

        for (int kill = 0; kill < kills; ++kill)
        {
            int told[2];
            ASSERT_EQ (::pipe2 (told, O_CLOEXEC), 0);
            testing_support::ChildProcess writer (
                writerCommand ({ "steps", std::to_string (finished), std::to_string (told[1]) }), {},
                keepOpenInTheWriter, &told[1]);
            ::close (told[1]);

            // Killed at a random moment once it is under way.
            char step = 0;
            const auto first = ::read (told[0], &step, 1);
            std::this_thread::sleep_for (std::chrono::microseconds (moment (random)));
            writer.kill();
            writer.waitForExit();

            char steps[4096];
            auto count = first > 0 ? first : 0;

            for (ssize_t more; (more = ::read (told[0], steps, sizeof (steps))) > 0;)
                count += more;

            ::close (told[0]);
            ASSERT_GT (count, 0) << "the writer never finished a step";
            finished += (int) count;

            ASSERT_TRUE (holdsEveryFinishedStep (bytesOf (file), finished)) << "killed after " << kill << " kills";
        }

        // A new file that a killed writer left unrenamed is removed by the next write.
        writeIntPreference (keptKey, keptValue);
        fs::permissions (pathOf (file.getParentDirectory()), fs::perms::owner_all);
        EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    }
}
