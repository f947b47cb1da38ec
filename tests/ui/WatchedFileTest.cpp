// Tests of the file watch that reloads dropped documents when they are saved again.
#include "ui/WatchedFile.h"
#include "support/UniqueTemporaryFolder.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <chrono>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

class WatchedFileTest : public ::testing::Test
{
protected:
    WatchedFileTest()
    {
        // Each test gets a new folder holding a file containing "{}", with its write time recorded
        // as the baseline.
        folder.createDirectory();
        std::ofstream (file) << "{}";
        savedAt = fs::last_write_time (file);
    }

    ~WatchedFileTest() override { folder.deleteRecursively(); }

    // The write time is set directly, so no test has to wait for the clock to move.
    void saveAt (fs::file_time_type time) { fs::last_write_time (file, time); }

    juce::File folder{ testing_support::createUniqueTemporaryFolder ("zorvane-watched-") };
    // The path is converted from UTF-8, so folder names outside ASCII survive the conversion.
    fs::path file{ fs::u8path (folder.getChildFile ("layout.json").getFullPathName().toStdString()) };
    fs::file_time_type savedAt;
};
} // namespace

TEST_F (WatchedFileTest, ReportsAChangeOnlyAfterTheFileIsSavedAgain)
{
    WatchedFile watcher (file.u8string());
    EXPECT_EQ (watcher.path, file);
    EXPECT_FALSE (watcher.hasChanged());

    saveAt (savedAt + std::chrono::seconds (5));
    EXPECT_TRUE (watcher.hasChanged());
    // hasChanged only compares; the new time is recorded only by update.
    EXPECT_TRUE (watcher.hasChanged()) << "asking does not record the new time";

    watcher.update();
    EXPECT_FALSE (watcher.hasChanged());
}

TEST_F (WatchedFileTest, AFileRestoredWithAnOlderTimeCountsAsChanged)
{
    WatchedFile watcher (file.u8string());
    // Any time that differs from the recorded one counts, including an earlier one.
    saveAt (savedAt - std::chrono::hours (24));
    EXPECT_TRUE (watcher.hasChanged());
}

TEST_F (WatchedFileTest, AnEmptyPathNeverReportsAChange)
{
    WatchedFile watcher ("");
    watcher.update();
    EXPECT_TRUE (watcher.path.empty());
    EXPECT_FALSE (watcher.hasChanged());
}

TEST_F (WatchedFileTest, AVanishedFileCountsAsUnchangedUntilItReturns)
{
    WatchedFile watcher (file.u8string());
    fs::remove (file);

    // A missing file reports no change, even after update.
    EXPECT_FALSE (watcher.hasChanged());
    watcher.update();
    EXPECT_FALSE (watcher.hasChanged());

    std::ofstream (file) << "{\"FileType\":\"LAYOUT\"}";
    // The file returns with a time that differs from the recorded one, so it is reported.
    saveAt (savedAt + std::chrono::seconds (5));
    EXPECT_TRUE (watcher.hasChanged());
}

TEST_F (WatchedFileTest, AFileMissingFromTheStartIsSeenWhenItAppears)
{
    const auto later = folder.getChildFile ("help.json").getFullPathName().toStdString();
    WatchedFile watcher (later);
    // The watch begins with no file, so the first write is already a change.
    EXPECT_FALSE (watcher.hasChanged());

    std::ofstream (fs::u8path (later)) << "{}";
    EXPECT_TRUE (watcher.hasChanged());
}
