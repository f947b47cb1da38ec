// Tests of the preferences file: where it lives, how values are read, and how writes replace it.
#include "processor/PreferencesStore.h"

#include "processor/ZorvaneAudioProcessor.h"
#include "support/ChildTestProcess.h"
#include "support/GuardedFifo.h"
#include "support/ProcessFootprint.h"
#include "support/ScopedPreferencesFolder.h"
#include "support/SmallFileSystem.h"
#include "support/SparseFile.h"
#include "support/WithoutRootRights.h"
#include "input/FileDescriptor.h"
#include "input/JsonWithinNesting.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <thread>

namespace
{
namespace fs = std::filesystem;

// Arrays nested the given number of levels deep.
std::string nestedArrays (int levels)
{
    return std::string ((size_t) levels, '[') + std::string ((size_t) levels, ']');
}

fs::path pathOf (const juce::File& file)
{
    return fs::u8path (file.getFullPathName().toStdString());
}

// Permission bits as the shell shows them: "0640".
std::string octal (unsigned mode)
{
    char text[8];
    std::snprintf (text, sizeof (text), "%04o", mode);
    return text;
}

std::string modeOf (const juce::File& file)
{
    std::error_code error;
    const auto status = fs::status (pathOf (file), error);
    return error ? "no file" : octal ((unsigned) status.permissions());
}

// Every byte of the file, as it is on disk.
std::string bytesOf (const juce::File& file)
{
    std::ifstream stream (pathOf (file), std::ios::binary);
    return { std::istreambuf_iterator<char> (stream), std::istreambuf_iterator<char>() };
}

// Long content shown by its size and ends, in place of thousands of characters in a failure's report.
std::string summaryOf (const std::string& bytes)
{
    if (bytes.size() <= 80)
        return bytes;

    return std::to_string (bytes.size()) + " bytes: " + bytes.substr (0, 40) + "..." + bytes.substr (bytes.size() - 40);
}

// A JSON object of the given size whose last member, "pad", fills it up.
std::string paddedObject (const std::string& membersBeforePad, std::size_t size)
{
    const auto start = "{" + membersBeforePad + "\"pad\":\"";
    return start + std::string (size - start.size() - 2, 'a') + "\"}";
}

// Lowers the largest file this process may write; a write beyond it fails (EFBIG) instead of killing it.
class FileSizeLimit
{
public:
    explicit FileSizeLimit (rlim_t bytes) : previousHandler (std::signal (SIGXFSZ, SIG_IGN))
    {
        ::getrlimit (RLIMIT_FSIZE, &previous);
        auto lowered = previous;
        lowered.rlim_cur = bytes;
        EXPECT_EQ (::setrlimit (RLIMIT_FSIZE, &lowered), 0);
    }

    ~FileSizeLimit()
    {
        ::setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

    FileSizeLimit (const FileSizeLimit&) = delete;
    FileSizeLimit& operator= (const FileSizeLimit&) = delete;

private:
    rlimit previous{};
    void (*previousHandler) (int);
};

class PreferencesStoreTest : public ::testing::Test
{
protected:
    std::optional<int> read (const std::string& key)
    {
        int value = -12345;

        if (readIntPreference (key, value))
            return value;

        EXPECT_EQ (value, -12345) << "a failed read leaves the caller's value alone";
        return std::nullopt;
    }

    // Everything in the "Grimwald" folder: the file alone, no temporary left behind.
    juce::StringArray folderEntries() const
    {
        return entriesOf (preferences.getPreferencesFile().getParentDirectory());
    }

    // What the store leaves in its folder: the file alone, whatever the folder's mode.
    static juce::StringArray storeFiles() { return { "ZV_pref.json" }; }

    static juce::StringArray entriesOf (const juce::File& folder)
    {
        juce::StringArray names;

        for (const auto& entry : juce::RangedDirectoryIterator (
                 folder, false, "*", juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles))
            names.add (entry.getFile().getFileName());

        names.sort (false);
        return names;
    }

    /** A write that needs more room than there is, between takeRoom and giveRoom, leaves the file's old
        bytes; with room again, the next write keeps every key. Through a new file renamed over the old,
        and in place, where a read-only folder takes no new file. The old file fills most of a page, and
        the written one needs a second. When room is taken up front, the file is not even touched in
        place (its time of change stays): no reader meets a cut file for a moment either.
    */
    void expectAWriteWithoutRoomKeepsTheOldBytes (const juce::File& file, const std::function<void()>& takeRoom,
                                                  const std::function<void()>& giveRoom, bool roomIsTakenUpFront)
    {
        const auto stored = paddedObject (R"("CC_X":20,"NAUSEA":1,)", 4090);
        const auto updated = paddedObject (R"("CC_TOGGLE":5,"CC_X":20,"NAUSEA":1,)", 4104);
        const auto folder = pathOf (file.getParentDirectory());
        const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours (24 * 365);

        for (const auto folderMode : { fs::perms (0755), fs::perms (0555) })
        {
            const auto inPlace = folderMode == fs::perms (0555);
            SCOPED_TRACE (inPlace ? "in place" : "through a new file");
            ASSERT_TRUE (file.getParentDirectory().createDirectory());
            ASSERT_TRUE (file.replaceWithText (stored));
            fs::last_write_time (pathOf (file), longAgo);
            EXPECT_EQ (read ("CC_X"), 20);
            fs::permissions (folder, folderMode);

            takeRoom();
            writeIntPreference ("CC_TOGGLE", 5);
            giveRoom();

            EXPECT_EQ (summaryOf (bytesOf (file)), summaryOf (stored));
            EXPECT_TRUE (bytesOf (file) == stored);
            EXPECT_EQ (read ("CC_X"), 20);
            EXPECT_EQ (entriesOf (file.getParentDirectory()), storeFiles()) << "a new file was left behind";

            if (!inPlace || roomIsTakenUpFront)
            {
                EXPECT_TRUE (fs::last_write_time (pathOf (file)) == longAgo) << "the old file was written";
            }

            writeIntPreference ("CC_TOGGLE", 5);
            EXPECT_EQ (summaryOf (bytesOf (file)), summaryOf (updated));

            fs::permissions (folder, fs::perms::owner_all);
            ASSERT_TRUE (file.getParentDirectory().deleteRecursively());
        }
    }

    testing_support::ScopedPreferencesFolder preferences;
};
} // namespace

TEST_F (PreferencesStoreTest, TheFileLivesInTheGrimwaldFolderOfTheApplicationDataFolder)
{
    EXPECT_EQ (juce::String (getPreferencesFilePath()), preferences.getPreferencesFile().getFullPathName());
}

TEST_F (PreferencesStoreTest, AMissingFileGivesNoValueAndIsCreatedEmpty)
{
    // The folders and the file are made as the framework makes them, with the modes it gives, less the umask.
    const auto previousMask = ::umask (027);
    EXPECT_FALSE (read ("CC_X").has_value());
    ::umask (previousMask);

    const auto file = preferences.getPreferencesFile();
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.getSize(), 0);
    EXPECT_EQ (modeOf (file), "0640");
    EXPECT_EQ (modeOf (file.getParentDirectory()), "0750");
    EXPECT_EQ (modeOf (file.getParentDirectory().getParentDirectory()), "0750");

    writeIntPreference ("CC_X", 20);
    EXPECT_EQ (preferences.readPreferences(), "{\"CC_X\":20}");
    EXPECT_EQ (read ("CC_X"), 20);
}

TEST_F (PreferencesStoreTest, MembersConvertToIntegersOrGiveNoValue)
{
    struct Case
    {
        const char* member;
        std::optional<int> expected;
    };

    const Case cases[] = {
        { "20", 20 },
        { "-7", -7 },
        { "3.9", 3 },
        { "-3.9", -3 },
        { "true", 1 },
        { "false", 0 },
        { "2147483647", 2147483647 },
        { "-2147483648", -2147483647 - 1 },
        { "2147483648", std::nullopt },
        { "-2147483649", std::nullopt },
        { "1e10", std::nullopt },
        { "\"12\"", std::nullopt },
        { "null", std::nullopt },
        { "[1]", std::nullopt },
        { "{\"a\":1}", std::nullopt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.member);
        preferences.writePreferences (juce::String ("{\"CC_Y\": ") + c.member + ", \"CC_X\": 5}");
        EXPECT_EQ (read ("CC_Y"), c.expected);
        EXPECT_EQ (read ("CC_X"), 5);
        EXPECT_FALSE (read ("CC_TOGGLE").has_value());
    }
}

TEST_F (PreferencesStoreTest, UnusableContentGivesNoValueAndIsReplacedByTheNextWrite)
{
    const std::string contents[] = {
        "not json",
        "{\"CC_X\": 20",
        "{\"CC_X\": 1e400}",
        "[1, 2]",
        "5",
        "\"text\"",
        "true",
        "\xff\xfe{",
        "{\"CC_X\":20,\"d\":" + nestedArrays (maxJsonNesting) + "}",
        "{\"NAUSEA\":1,\"FIRSTLAUNCH\":1,\"CC_X\":20,\"d\":" + nestedArrays (100000) + "}",
        "{\"CC_X\":20}" + std::string (maxPreferencesBytes - 10, ' '),
    };

    for (const auto& content : contents)
    {
        SCOPED_TRACE (content.substr (0, 40) + "... of " + std::to_string (content.size()) + " bytes");
        preferences.writePreferences (content);
        EXPECT_FALSE (read ("CC_X").has_value());

        writeIntPreference ("NAUSEA", 0);
        EXPECT_EQ (preferences.readPreferences(), "{\"NAUSEA\":0}");
    }
}

TEST_F (PreferencesStoreTest, ContentAtTheLimitsOfSizeAndNestingIsReadAndKeptByAWrite)
{
    const auto deepest = "{\"CC_X\":20,\"d\":" + nestedArrays (maxJsonNesting - 1) + "}";
    preferences.writePreferences (deepest);
    EXPECT_EQ (read ("CC_X"), 20);
    writeIntPreference ("NAUSEA", 0);
    EXPECT_EQ (preferences.readPreferences().toStdString(),
               "{\"CC_X\":20,\"NAUSEA\":0,\"d\":" + nestedArrays (maxJsonNesting - 1) + "}");

    const std::string largest = "{\"CC_X\":20}" + std::string (maxPreferencesBytes - 11, ' ');
    preferences.writePreferences (largest);
    EXPECT_EQ (read ("CC_X"), 20);
    writeIntPreference ("NAUSEA", 0);
    EXPECT_EQ (preferences.readPreferences(), "{\"CC_X\":20,\"NAUSEA\":0}");
}

TEST_F (PreferencesStoreTest, AWriteKeepsEveryOtherMemberAndRewritesCompactlySortedByKey)
{
    preferences.writePreferences ("{\n  \"zeta\" : \"s\",\n  \"NAUSEA\" : 1,\n  \"alpha\" : [1, 2.5],\n"
                                  "  \"b\" : {\"c\" : null},\n  \"CC_X\" : 3\n}\n");

    writeIntPreference ("NAUSEA", 0);
    writeIntPreference ("CC_X", -5);

    EXPECT_EQ (preferences.readPreferences(),
               "{\"CC_X\":-5,\"NAUSEA\":0,\"alpha\":[1,2.5],\"b\":{\"c\":null},\"zeta\":\"s\"}");
}

TEST_F (PreferencesStoreTest, AWriteReplacesTheFileWholeInsteadOfRewritingItInPlace)
{
    namespace fs = std::filesystem;

    writeIntPreference ("CC_X", 1);
    const auto file = fs::u8path (getPreferencesFilePath());
    const auto oldCopy = fs::path (file).replace_filename ("old-link");
    fs::create_hard_link (file, oldCopy);

    writeIntPreference ("CC_Y", 2);

    // An in-place rewrite would have changed the content seen through the old link as well.
    EXPECT_EQ (preferences.getPreferencesFile().getSiblingFile ("old-link").loadFileAsString(), "{\"CC_X\":1}");
    EXPECT_EQ (preferences.readPreferences(), "{\"CC_X\":1,\"CC_Y\":2}");
    fs::remove (oldCopy);
    EXPECT_EQ (folderEntries(), storeFiles());
}

TEST_F (PreferencesStoreTest, AReaderNeverMeetsAHalfWrittenFile)
{
    if (!testing_support::runsHereWithoutRootRights())
        return;

    const auto folder = preferences.getPreferencesFile().getParentDirectory();

    // Through new files renamed over the old, and in place where a read-only folder takes no new file,
    // whose content then grows and shrinks by turns under the reader.
    for (const auto folderMode : { fs::perms (0755), fs::perms (0555) })
    {
        SCOPED_TRACE (folderMode == fs::perms (0555) ? "in place" : "through new files");
        writeIntPreference ("CC_X", 20);
        fs::permissions (pathOf (folder), folderMode);

        std::thread writer (
            []
            {
                // Pauses as any real writer has let the reader take its turn at the lock.
                for (int i = 0; i < 1000; ++i)
                {
                    writeIntPreference ("CC_Y", i % 2 == 0 ? 1000000 : 0);
                    std::this_thread::sleep_for (std::chrono::microseconds (100));
                }
            });

        int misses = 0;

        for (int i = 0; i < 1000; ++i)
            if (read ("CC_X") != 20)
                ++misses;

        writer.join();
        EXPECT_EQ (misses, 0);
        fs::permissions (pathOf (folder), fs::perms::owner_all);
    }
}

TEST_F (PreferencesStoreTest, TwoThreadsWritingDifferentKeysKeepEveryKey)
{
    if (!testing_support::runsHereWithoutRootRights())
        return;

    constexpr int keysPerThread = 40;
    const auto folder = preferences.getPreferencesFile().getParentDirectory();

    auto writeKeys = [] (const std::string& prefix)
    {
        for (int i = 0; i < keysPerThread; ++i)
            writeIntPreference (prefix + std::to_string (i), i);
    };

    // Through new files renamed over the old, and in place in a read-only folder.
    for (const auto folderMode : { fs::perms (0755), fs::perms (0555) })
    {
        SCOPED_TRACE (folderMode == fs::perms (0555) ? "in place" : "through new files");
        ASSERT_TRUE (folder.createDirectory());
        ASSERT_TRUE (preferences.getPreferencesFile().create());
        fs::permissions (pathOf (folder), folderMode);

        std::thread first (writeKeys, "A");
        std::thread second (writeKeys, "B");
        first.join();
        second.join();

        for (int i = 0; i < keysPerThread; ++i)
        {
            EXPECT_EQ (read ("A" + std::to_string (i)), i);
            EXPECT_EQ (read ("B" + std::to_string (i)), i);
        }

        fs::permissions (pathOf (folder), fs::perms::owner_all);
        EXPECT_EQ (folderEntries(), storeFiles());
        ASSERT_TRUE (folder.deleteRecursively());
    }
}

TEST_F (PreferencesStoreTest, AHolderOfTheLockStuckForGoodCostsOneWaitAndTheWritesItHoldsUpLeaveTheFile)
{
    // What a wait runs into lasts for the rest of the process: the test runs in one of its own.
    const std::string inChild = "ZORVANE_TEST_STUCK_LOCK_CHILD";

    if (std::getenv (inChild.c_str()) == nullptr)
    {
        testing_support::ChildTestProcess child ({ inChild + "=1" });
        EXPECT_EQ (child.waitForExit(), 0) << "the test failed in its own process: its report is above";
        return;
    }

    writeIntPreference ("CC_X", 20);
    const auto file = preferences.getPreferencesFile();
    const auto stored = bytesOf (file);

    // Another holder that never lets go, as a host stopped in a debugger would: a lock of a separate open
    // of the file conflicts with the store's as another process's does.
    FileDescriptor stuck (::open (pathOf (file).c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ (::flock (stuck.get(), LOCK_EX), 0);

    // The first write waits its bound and gives up. Each of the 31 accesses after it would wait at least a
    // quarter of a second (a read's bound) if it waited as long again; it waits a tenth of that.
    constexpr int readsAfterTheWait = 20;
    auto accesses = std::async (std::launch::async,
                                [&]
                                {
                                    writeIntPreference ("CC_Y", 21);
                                    const auto afterTheWait = std::chrono::steady_clock::now();

                                    for (int i = 0; i < readsAfterTheWait; ++i)
                                        EXPECT_EQ (read ("CC_X"), 20) << "a read without the lock";

                                    EXPECT_EQ (ZorvaneAudioProcessor().instanceStorage->ccX.load(), 20);
                                    EXPECT_EQ (ZorvaneAudioProcessor().instanceStorage->ccX.load(), 20);
                                    writeIntPreference ("CC_Y", 22);
                                    return std::chrono::steady_clock::now() - afterTheWait;
                                });

    // A hang detector with room for a loaded machine, not a speed goal.
    const auto finished = accesses.wait_for (std::chrono::seconds (30)) == std::future_status::ready;
    stuck.close();
    ASSERT_TRUE (finished) << "the accesses waited on the holder without end";

    EXPECT_LT (accesses.get(), std::chrono::milliseconds (31 * 250 / 2)) << "accesses waited again, one by one";
    EXPECT_TRUE (bytesOf (file) == stored) << "a write went ahead without the lock";

    // Once the holder lets go, the short waits still let writers take their turns at an ordinary lock.
    writeIntPreference ("CC_Y", 23);
    EXPECT_EQ (read ("CC_Y"), 23);
    EXPECT_EQ (read ("CC_X"), 20);

    const auto writeKeys = [] (const std::string& prefix)
    {
        for (int i = 0; i < 40; ++i)
            writeIntPreference (prefix + std::to_string (i), i);
    };

    std::thread other (writeKeys, "B");
    writeKeys ("A");
    other.join();

    for (int i = 0; i < 40; ++i)
    {
        EXPECT_EQ (read ("A" + std::to_string (i)), i);
        EXPECT_EQ (read ("B" + std::to_string (i)), i);
    }
}

TEST_F (PreferencesStoreTest, ALinkBesideTheFileThatLeadsNowhereStaysSoAndMakesNothingOutsideTheFolder)
{
    // An earlier build locked a file beside the preferences; a link there leading out of the folder is
    // neither followed nor changed.
    const auto file = preferences.getPreferencesFile();
    const auto outside = file.getParentDirectory().getSiblingFile ("outside");
    const auto besideTheFile = pathOf (file.getSiblingFile ("ZV_pref.json.lock"));
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (outside.createDirectory());
    fs::create_symlink (pathOf (outside.getChildFile ("made-through-a-link")), besideTheFile);

    writeIntPreference ("CC_X", 20);
    EXPECT_EQ (read ("CC_X"), 20);

    EXPECT_EQ (entriesOf (outside), juce::StringArray());
    EXPECT_TRUE (fs::is_symlink (besideTheFile));
}

TEST_F (PreferencesStoreTest, AWriteWhereNoFileCanBeMadeEndsAndMakesNothing)
{
    if (!testing_support::runsHereWithoutRootRights())
        return;

    // A writer that finds no file makes it anew, a few times at most: one that tried for good would hang
    // here, and the alarm ends the process, failing the test.
    const auto folder = preferences.getPreferencesFile().getParentDirectory();
    ASSERT_TRUE (folder.createDirectory());
    fs::permissions (pathOf (folder), fs::perms (0555));

    ::alarm (20);
    writeIntPreference ("CC_X", 20);
    EXPECT_FALSE (read ("CC_X").has_value());
    ::alarm (0);

    fs::permissions (pathOf (folder), fs::perms::owner_all);
    EXPECT_EQ (entriesOf (folder), juce::StringArray());
}

TEST_F (PreferencesStoreTest, AFileThatCannotBeReadOrReplacedFailsQuietly)
{
    // A folder where the file should be: nothing can be read from it or renamed over it.
    preferences.getPreferencesFile().createDirectory();

    EXPECT_FALSE (read ("CC_X").has_value());
    writeIntPreference ("CC_X", 20);

    EXPECT_TRUE (preferences.getPreferencesFile().isDirectory());
    EXPECT_EQ (folderEntries(), storeFiles());
}

TEST_F (PreferencesStoreTest, AWriteKeepsLinksAndModesAndLeavesAFileItCannotReadOrWrite)
{
    if (!testing_support::runsHereWithoutRootRights())
        return;

    enum class Place
    {
        inFolder,
        behindLink,
        behindLinkToNothingYet
    };

    struct Case
    {
        const char* what;
        Place place;
        std::optional<mode_t> fileMode; // none: no file made
        mode_t folderMode;
        std::optional<int> readValue;
        std::string contentAfter;
    };

    const std::string stored = R"({"CC_X":20,"CC_Y":21,"NAUSEA":0})";
    const std::string updated = R"({"CC_TOGGLE":5,"CC_X":20,"CC_Y":21,"NAUSEA":0})";

    const Case cases[] = {
        { "a writable file", Place::inFolder, 0644, 0755, 20, updated },
        { "a file its group may read", Place::inFolder, 0640, 0755, 20, updated },
        { "a read-only file", Place::inFolder, 0444, 0755, 20, stored },
        { "an unreadable file", Place::inFolder, 0000, 0755, std::nullopt, stored },
        { "a write-only file", Place::inFolder, 0200, 0755, std::nullopt, stored },
        { "a writable file in a read-only folder", Place::inFolder, 0644, 0555, 20, updated },
        { "a link into a dotfiles folder", Place::behindLink, 0600, 0755, 20, updated },
        { "a link to a read-only file", Place::behindLink, 0444, 0755, 20, stored },
        { "a link to a file not made yet", Place::behindLinkToNothingYet, std::nullopt, 0755, std::nullopt,
          R"({"CC_TOGGLE":5})" },
    };

    const auto file = preferences.getPreferencesFile();
    const auto folder = file.getParentDirectory();
    const auto dotfiles = folder.getParentDirectory().getParentDirectory().getChildFile ("dotfiles");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (folder.createDirectory());
        ASSERT_TRUE (dotfiles.createDirectory());
        const auto holder = c.place == Place::inFolder ? file : dotfiles.getChildFile ("zorvane.json");

        if (c.fileMode.has_value())
        {
            ASSERT_TRUE (holder.replaceWithText (stored));
            fs::permissions (pathOf (holder), (fs::perms) *c.fileMode);
        }

        if (c.place != Place::inFolder)
            fs::create_symlink (pathOf (holder), pathOf (file));

        fs::permissions (pathOf (folder), (fs::perms) c.folderMode);

        EXPECT_EQ (read ("CC_X"), c.readValue);
        writeIntPreference ("CC_TOGGLE", 5);

        // Looked at as the owner may: the folder and the file opened up again.
        fs::permissions (pathOf (folder), fs::perms::owner_all);
        EXPECT_EQ (fs::is_symlink (pathOf (file)), c.place != Place::inFolder);
        EXPECT_EQ (entriesOf (folder), storeFiles());
        EXPECT_EQ (entriesOf (dotfiles),
                   c.place == Place::inFolder ? juce::StringArray() : juce::StringArray ("zorvane.json"));

        if (c.fileMode.has_value())
        {
            EXPECT_EQ (modeOf (holder), octal (*c.fileMode));
        }

        fs::permissions (pathOf (holder), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ (holder.loadFileAsString(), juce::String (c.contentAfter));

        ASSERT_TRUE (folder.deleteRecursively());
        ASSERT_TRUE (dotfiles.deleteRecursively());
    }
}

TEST_F (PreferencesStoreTest, AFifoADeviceOrAHugeFileInPlaceOfTheFileIsNeitherWaitedOnNorReadWhole)
{
    const auto file = preferences.getPreferencesFile();
    ASSERT_TRUE (file.getParentDirectory().createDirectory());

    // A FIFO or a device has no content to read and is left as it is; a file too large to read is bad content.
    const auto accessAll = [this] (const char* what, std::optional<int> toggleAfterAWrite)
    {
        SCOPED_TRACE (what);
        const testing_support::ProcessFootprint footprint;

        EXPECT_FALSE (read ("CC_X").has_value());
        EXPECT_EQ (ZorvaneAudioProcessor().instanceStorage->ccX.load(), 12) << "a new instance keeps its defaults";
        writeIntPreference ("CC_TOGGLE", 5);
        EXPECT_EQ (read ("CC_TOGGLE"), toggleAfterAWrite);

        EXPECT_LT (footprint.bytesRead(), 64u << 10) << "the file was read";
        EXPECT_LT (footprint.peakMemoryGrowth(), 64u << 20);
    };

    {
        testing_support::GuardedFifo fifo (file.getFullPathName().toStdString());
        ASSERT_TRUE (fifo.wasMade());
        accessAll ("a FIFO", std::nullopt);
        EXPECT_EQ (fifo.readersSetFree(), 0) << "a reader waited on the FIFO";
        EXPECT_TRUE (fifo.isStillThere());
    }

    ASSERT_TRUE (file.deleteFile());
    fs::create_symlink ("/dev/zero", pathOf (file));
    accessAll ("a link to a device that never ends", std::nullopt);
    EXPECT_TRUE (fs::is_symlink (pathOf (file)));

    ASSERT_TRUE (file.deleteFile());
    testing_support::writeSparseFile (file, "{\"CC_X\":20,", 200u << 20);
    accessAll ("a file of 200 MB", 5);
    EXPECT_EQ (preferences.readPreferences(), "{\"CC_TOGGLE\":5}");
}

TEST_F (PreferencesStoreTest, AWriteBeyondTheFileSizeLimitLeavesTheOldBytes)
{
    if (!testing_support::runsHereWithoutRootRights())
        return;

    // The limit does not stop disk space being reserved, so a write in place fails part-way, and its old
    // bytes must be put back.
    std::optional<FileSizeLimit> limit;
    expectAWriteWithoutRoomKeepsTheOldBytes (
        preferences.getPreferencesFile(), [&limit] { limit.emplace (4096); }, [&limit] { limit.reset(); }, false);
}

TEST_F (PreferencesStoreTest, AWriteOnAFullFileSystemLeavesTheOldBytes)
{
    const auto home = testing_support::smallFileSystemForThisTest (64 << 10, 16);

    if (!home.has_value() || !testing_support::runsHereWithoutRootRights())
        return;

    const testing_support::ScopedPreferencesFolder onTheSmallFileSystem (*home);

    // Every file the file system can hold is made, then every byte taken.
    const auto fill = [&home]
    {
        std::string last;

        for (int count = 0;; ++count)
        {
            const auto filler = home->getChildFile ("filler-" + juce::String (count)).getFullPathName().toStdString();
            const auto made = ::open (filler.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);

            if (made < 0)
                break;

            ::close (made);
            last = filler;
        }

        ASSERT_EQ (errno, ENOSPC);
        const auto filler = ::open (last.c_str(), O_WRONLY | O_CLOEXEC);
        const std::string block (4096, 'f');

        while (::write (filler, block.data(), block.size()) > 0)
        {
        }

        EXPECT_EQ (errno, ENOSPC);
        ::close (filler);
    };

    const auto empty = [&home]
    {
        for (const auto& filler : home->findChildFiles (juce::File::findFiles, false, "filler-*"))
            ASSERT_TRUE (filler.deleteFile());
    };

    const auto file = onTheSmallFileSystem.getPreferencesFile();
    expectAWriteWithoutRoomKeepsTheOldBytes (file, fill, empty, true);

    // Even a text that would fit in the old file's own space is not written in place when there is no
    // room for a new file: a reader without the lock (another build, one that gave up waiting) would
    // meet a file half written.
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText ("{\"CC_X\":20}"));
    EXPECT_EQ (read ("CC_X"), 20);
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours (24 * 365);
    fs::last_write_time (pathOf (file), longAgo);

    fill();
    writeIntPreference ("CC_TOGGLE", 5);
    empty();

    EXPECT_EQ (bytesOf (file), "{\"CC_X\":20}");
    EXPECT_TRUE (fs::last_write_time (pathOf (file)) == longAgo) << "the file was written in place";
}

TEST_F (PreferencesStoreTest, AWriteRemovesTheNewFilesOfWritersThatDiedBeforeRenamingThemAndNothingElse)
{
    const char* const abandoned[] = { "ZV_pref.json.0123456789abcdef.tmp", "ZV_pref.json.f.tmp",
                                      "ZV_pref.json.9e3779b97f4a7c15fffffffffffffff200000001.tmp" };
    const char* const kept[] = { "ZV_pref.json.notes.tmp", "ZV_pref.json..tmp", "ZV_pref.json.ff.tmp~",
                                 "ZV_pref.json.ff", "layout.json.ff.tmp" };

    const auto file = preferences.getPreferencesFile();
    const auto dotfiles = file.getParentDirectory().getSiblingFile ("dotfiles");

    // Where the path is a link, a writer's new file is made beside the file the link leads to.
    for (const auto& holder : { file, dotfiles.getChildFile ("ZV_pref.json") })
    {
        SCOPED_TRACE (holder == file ? "in the folder" : "behind a link");
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (holder.getParentDirectory().createDirectory());
        ASSERT_TRUE (holder.replaceWithText ("{\"CC_X\":1}"));

        if (holder != file)
            fs::create_symlink (pathOf (holder), pathOf (file));

        for (const auto* name : abandoned)
            ASSERT_TRUE (holder.getSiblingFile (name).replaceWithText ("{\"CC_X\":"));

        for (const auto* name : kept)
            ASSERT_TRUE (holder.getSiblingFile (name).replaceWithText ("notes"));

        writeIntPreference ("CC_Y", 2);

        auto expected = storeFiles();
        expected.addArray (juce::StringArray (kept, (int) std::size (kept)));
        expected.sort (false);
        EXPECT_EQ (entriesOf (holder.getParentDirectory()), expected);
        EXPECT_EQ (holder.loadFileAsString(), "{\"CC_X\":1,\"CC_Y\":2}");

        ASSERT_TRUE (file.getParentDirectory().deleteRecursively());
        ASSERT_TRUE (dotfiles.deleteRecursively());
    }
}

TEST_F (PreferencesStoreTest, AWriteThatWouldMakeTheFileTooLargeToReadBackKeepsTheOldFile)
{
    const auto nearTheLimit = paddedObject (R"("CC_X":20,)", maxPreferencesBytes - 4);
    preferences.writePreferences (nearTheLimit);

    // Four digits more make a file of exactly the limit, which is read back.
    writeIntPreference ("CC_X", 200000);
    EXPECT_EQ (preferences.getPreferencesFile().getSize(), (juce::int64) maxPreferencesBytes);
    EXPECT_EQ (read ("CC_X"), 200000);

    const auto atTheLimit = bytesOf (preferences.getPreferencesFile());
    writeIntPreference ("NAUSEA", 0);
    EXPECT_EQ (summaryOf (bytesOf (preferences.getPreferencesFile())), summaryOf (atTheLimit));
    EXPECT_TRUE (bytesOf (preferences.getPreferencesFile()) == atTheLimit);
    EXPECT_EQ (read ("CC_X"), 200000);
    EXPECT_FALSE (read ("NAUSEA").has_value());
}
