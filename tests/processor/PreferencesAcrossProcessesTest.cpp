// Tests of the preferences file shared by processes: writers at once, and writers killed mid-way.
#include "processor/PreferencesStore.h"

#include "programs/PreferencesWriterSteps.h"
#include "support/ChildTestProcess.h"
#include "support/ScopedPreferencesFolder.h"
#include "support/WithoutRootRights.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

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

std::string bytesOf (const juce::File& file)
{
    std::ifstream stream (pathOf (file), std::ios::binary);
    return { std::istreambuf_iterator<char> (stream), std::istreambuf_iterator<char>() };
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

namespace
{
using preferences_writer::keyOfStep;
using preferences_writer::stepKeys;
using preferences_writer::valueOfStep;

// Between fork and exec: the end of the pipe on which the writer tells each step it finished is kept open.
bool keepOpenInTheWriter (const void* descriptor)
{
    return ::fcntl (*static_cast<const int*> (descriptor), F_SETFD, 0) == 0;
}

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
