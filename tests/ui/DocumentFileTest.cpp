// Tests of reading dropped documents: a file that cannot be a document is turned away by its first bytes.
#include "ui/DocumentFile.h"
#include "ui/HelpPanel.h"
#include "ui/Layout.h"

#include "WidgetTestFixture.h"
#include "support/GuardedFifo.h"
#include "support/ProcessFootprint.h"
#include "support/SparseFile.h"

#include <filesystem>
#include <string>

namespace
{
using testing_support::writeSparseFile;

// A minimal LAYOUT document whose only telling value is a width of 300; a layout that took it
// reports uiWidth 300, and one that refused it or was reset with loadFromText ("") reports 691.
const std::string layoutText = R"({ "FileType": "LAYOUT", "Constants": { "UI WIDTH": 300, "UI HEIGHT": 200,
    "UI BORING HEIGHT": 20, "UI BANNER HEIGHT": 10 } })";

// A minimal HELP document with a single "Default" entry, so a panel that loaded it has different
// entries from one that did not.
const std::string helpText = R"({ "FileType": "HELP", "Tool Tip Font Size": 12, "Help Text": { "Default":
    { "title": "Mine", "text": "", "subtext": "", "units": "", "places": 0 } } })";

// The text in UTF-16 behind its byte-order mark; the documents are ASCII here.
std::string utf16 (const std::string& text, bool bigEndian)
{
    // The UTF-16 byte-order mark: FE FF for big-endian, FF FE for little-endian.
    std::string bytes = bigEndian ? "\xfe\xff" : "\xff\xfe";

    for (const auto c : text)
        bytes += bigEndian ? std::string{ '\0', c } : std::string{ c, '\0' };

    return bytes;
}

class DocumentFileTest : public ui_testing::WidgetTest
{
protected:
    // Overwrites any earlier file of the same name, so each case in the first test replaces the
    // previous case's dropped.json.
    juce::File write (const juce::String& name, const std::string& bytes)
    {
        auto file = temporaryFolder().getChildFile (name);
        file.replaceWithData (bytes.data(), bytes.size());
        return file;
    }

    // Both are built on the fixture processor's instance storage, so a watcher they set shows up
    // in processor.instanceStorage.
    Layout layout{ processor.instanceStorage };
    HelpPanel panel{ processor.instanceStorage };
};
} // namespace

TEST_F (DocumentFileTest, TheFirstBytesTellWhetherTheTextBeginsWithABrace)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        bool taken;
    };

    const Case cases[]{
        { "a LAYOUT document", layoutText, true },
        { "behind a UTF-8 byte-order mark", "\xef\xbb\xbf" + layoutText, true },
        { "in UTF-16, little-endian", utf16 (layoutText, false), true },
        { "in UTF-16, big-endian", utf16 (layoutText, true), true },
        { "a blank before the brace", " " + layoutText, false },
        { "a blank before the brace, in UTF-16", utf16 (" " + layoutText, false), false },
        { "a brace behind a lone UTF-16 mark byte", "\xff{" + layoutText, false },
        { "an audio file", testing_support::waveFileHeader, false },
        { "an empty file", "", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto file = write ("dropped.json", c.bytes);
        // Checks the case table itself: the framework's own decoding of the whole file, marks and
        // UTF-16 included, starts with a brace exactly for the cases marked taken, so
        // mayHoldDocument must reach the same verdict from the first bytes alone. A lone 0xff is
        // not a byte-order mark, and a blank before the brace counts against the file.
        ASSERT_EQ (file.loadFileAsString().startsWith ("{"), c.taken) << "the framework reads the whole text so";

        EXPECT_EQ (mayHoldDocument (file), c.taken);
        EXPECT_EQ (layout.loadDroppedFile ({ file.getFullPathName() }), c.taken);
        // The reset in the next line puts the width back at 691 after every case, so a refused
        // case cannot pass on a width a taken case left behind.
        EXPECT_EQ (layout.uiWidth, c.taken ? 300 : 691);
        layout.loadFromText ("");
    }
}

TEST_F (DocumentFileTest, ALargeFileIsTurnedAwayUnreadAndTheNextDocumentIsTaken)
{
    constexpr std::uintmax_t megabyte = 1 << 20;
    // click.wav is under a megabyte, so its start must turn it away; huge.json starts like a
    // document, so only its size can; take 1.wav has both against it.
    const auto shortAudio =
        writeSparseFile (temporaryFolder().getChildFile ("click.wav"), testing_support::waveFileHeader, megabyte - 100);
    const auto audio = writeSparseFile (temporaryFolder().getChildFile ("take 1.wav"), testing_support::waveFileHeader,
                                        512 * megabyte);
    const auto hugeDocument =
        writeSparseFile (temporaryFolder().getChildFile ("huge.json"), R"({ "FileType": "LAYOUT", )", 512 * megabyte);

    for (const auto& file : { shortAudio, audio, hugeDocument })
    {
        SCOPED_TRACE (file.getFileName());
        // Made anew for each file, so each drop is measured on its own: under 64 KiB read and 16
        // MiB of memory growth, far below the 512 MiB a whole read would take.
        const testing_support::ProcessFootprint footprint;

        EXPECT_FALSE (layout.loadDroppedFile ({ file.getFullPathName() }));
        EXPECT_FALSE (panel.loadDroppedFile ({ file.getFullPathName() }));
        EXPECT_LT (footprint.bytesRead(), 64u << 10) << "the file was read";
        EXPECT_LT (footprint.peakMemoryGrowth(), 16u << 20);
    }

    // Refused drops leave no file watched and the layout unchanged, and the panel keeps 16
    // entries, the number of rows in the HELP listing of EmbeddedDocumentsTest.
    EXPECT_EQ (processor.instanceStorage->layoutFileWatcher, nullptr);
    EXPECT_EQ (processor.instanceStorage->helpFileWatcher, nullptr);
    EXPECT_EQ (layout.uiWidth, 691);
    EXPECT_EQ (panel.getEntries().size(), 16u);

    // Documents up to the limit are taken; one byte more is too large.
    auto padded = layoutText;
    // Trailing blanks are valid JSON, so the padded text still parses and only its length of
    // exactly maxDocumentBytes is under test.
    padded.resize ((size_t) maxDocumentBytes, ' ');
    EXPECT_TRUE (layout.loadDroppedFile ({ write ("padded.json", padded).getFullPathName() }));
    EXPECT_EQ (layout.uiWidth, 300);

    layout.loadFromText ("");
    // The width was reset to 691 first, so the 691 below shows the refusal, not the earlier load.
    EXPECT_FALSE (layout.loadDroppedFile ({ write ("too long.json", padded + " ").getFullPathName() }));
    EXPECT_EQ (layout.uiWidth, 691);
}

TEST_F (DocumentFileTest, AWatchedDocumentSavedBeyondTheLimitIsNotReadAndFailsLikeABrokenSave)
{
    const auto file = write ("mine.json", layoutText);
    ASSERT_TRUE (layout.loadDroppedFile ({ file.getFullPathName() }));

    // The watched file grows to 512 MiB and keeps its document start, so only its size can turn it
    // away; its modification time is moved ahead so the timer sees a change since the drop.
    writeSparseFile (file, layoutText, 512u << 20);
    file.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (10));

    {
        const testing_support::ProcessFootprint footprint;
        // Called directly, so the check runs at once rather than whenever the timer would fire.
        layout.timerCallback();
        EXPECT_LT (footprint.bytesRead(), 64u << 10) << "the file was read";
        EXPECT_LT (footprint.peakMemoryGrowth(), 16u << 20);
    }

    // A failed reload does not keep the last good document: the width falls back to 691.
    EXPECT_EQ (layout.status, Layout::failedStatus);
    EXPECT_EQ (layout.uiWidth, 691);

    // The watch goes on: a save back within the limit loads.
    saveAgain (file, layoutText, 20);
    layout.timerCallback();
    EXPECT_EQ (layout.uiWidth, 300);
}

TEST_F (DocumentFileTest, AFifoDroppedOrPutInPlaceOfAWatchedDocumentIsNotWaitedOn)
{
    {
        const auto path = temporaryFolder().getChildFile ("pipe.json").getFullPathName();
        testing_support::GuardedFifo fifo (path.toStdString());
        ASSERT_TRUE (fifo.wasMade());

        EXPECT_FALSE (layout.loadDroppedFile ({ path }));
        EXPECT_FALSE (panel.loadDroppedFile ({ path }));
        // A nonzero count means a reader had to be released from the FIFO, which the message
        // reports as a drop that waited.
        EXPECT_EQ (fifo.readersSetFree(), 0) << "a drop waited on the FIFO";
    }

    // In place of a watched file, a FIFO reads as a save that broke the document.
    const auto layoutFile = write ("layout.json", layoutText);
    const auto helpFile = write ("help.json", helpText);
    ASSERT_TRUE (layout.loadDroppedFile ({ layoutFile.getFullPathName() }));
    ASSERT_TRUE (panel.loadDroppedFile ({ helpFile.getFullPathName() }));

    for (const auto& file : { layoutFile, helpFile })
    {
        // The watched file is deleted and a FIFO takes its name, with a modification time 10
        // seconds later, so the watch sees a newer file of another kind.
        ASSERT_TRUE (file.deleteFile());
        testing_support::GuardedFifo fifo (file.getFullPathName().toStdString());
        ASSERT_TRUE (fifo.wasMade());
        const auto path = std::filesystem::u8path (file.getFullPathName().toStdString());
        std::filesystem::last_write_time (path, std::filesystem::last_write_time (path) + std::chrono::seconds (10));

        // Both reloads run on every pass; each reader only has reason to reload on the pass where
        // its own file has changed.
        layout.timerCallback();
        panel.reloadWatchedFile();
        EXPECT_EQ (fifo.readersSetFree(), 0) << file.getFileName() << ": a reload waited on the FIFO";
    }

    // Unlike the size case, a FIFO in place of the help file leaves the panel with no entries at
    // all.
    EXPECT_EQ (layout.status, Layout::failedStatus);
    EXPECT_EQ (layout.uiWidth, 691);
    EXPECT_TRUE (panel.getEntries().empty());
}
