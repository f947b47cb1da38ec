// Files dropped on the real window, delivered through its peer as the system delivers a drop.
#include "editor/ZorvaneAudioProcessorEditor.h"

#include "support/GuardedFifo.h"
#include "support/MessagePump.h"
#include "support/ProcessFootprint.h"
#include "support/ScopedPreferencesFolder.h"
#include "support/SparseFile.h"
#include "support/UniqueTemporaryFolder.h"
#include "ui/EmbeddedResources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

// Registered with the other window tests, under Xvfb with openbox; without that display it is skipped.
TEST (EditorWindow, AnAudioFileOrAFifoDroppedOnTheWindowIsRefusedUnreadAndALayoutDroppedNextIsTaken)
{
    if (std::getenv ("ZORVANE_WINDOW_TEST") == nullptr)
        GTEST_SKIP() << "needs the virtual display of the window test";

    testing_support::ScopedPreferencesFolder preferences;
    const auto folder = testing_support::createUniqueTemporaryFolder ("zorvane-drop-");
    ASSERT_TRUE (folder.createDirectory());

    // A one-shot sample and a long take, as a user drags them from a browser.
    const auto sample =
        testing_support::writeSparseFile (folder.getChildFile ("hit.wav"), testing_support::waveFileHeader, 900u << 10);
    const auto take = testing_support::writeSparseFile (folder.getChildFile ("take 1.wav"),
                                                        testing_support::waveFileHeader, 512u << 20);
    auto document = nlohmann::json::parse (
        std::string (EmbeddedResources::layout_json, (size_t) EmbeddedResources::layout_jsonSize));
    document["Components"]["Portal Display"]["bounds"]["x"] = 60;
    const auto layoutFile = folder.getChildFile ("moved.json");
    ASSERT_TRUE (layoutFile.replaceWithText (document.dump()));

    ZorvaneAudioProcessor processor;
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar | juce::ComponentPeer::windowHasCloseButton);
        editor->setVisible (true);
        testing_support::runMessageLoop (120);
        auto* peer = editor->getPeer();
        ASSERT_NE (peer, nullptr);

        // The system reports the drop at a point of the window; the window takes it a moment later.
        const auto drop = [peer] (const juce::File& file)
        {
            juce::ComponentPeer::DragInfo info;
            info.files.add (file.getFullPathName());
            info.position = { 200, 200 };
            EXPECT_TRUE (peer->handleDragDrop (info)) << "the window is interested";
            testing_support::deliverPendingMessages();
        };

        for (const auto& audio : { sample, take })
        {
            const testing_support::ProcessFootprint footprint;
            drop (audio);
            EXPECT_LT (footprint.bytesRead(), 256u << 10) << audio.getFileName() << " was read";
            EXPECT_LT (footprint.peakMemoryGrowth(), 64u << 20) << audio.getFileName();
        }

        // Reading a FIFO waits for a writer that may never come.
        {
            const auto fifoFile = folder.getChildFile ("pipe.json");
            testing_support::GuardedFifo fifo (fifoFile.getFullPathName().toStdString());
            ASSERT_TRUE (fifo.wasMade());
            drop (fifoFile);
            EXPECT_EQ (fifo.readersSetFree(), 0) << "the window waited on the FIFO";
        }

        EXPECT_EQ (processor.instanceStorage->layoutFileWatcher, nullptr);
        EXPECT_EQ (processor.instanceStorage->helpFileWatcher, nullptr);
        EXPECT_EQ (editor->findChildWithID ("Portal Display")->getX(), 50);

        drop (layoutFile);
        EXPECT_NE (processor.instanceStorage->layoutFileWatcher, nullptr);
        EXPECT_EQ (editor->findChildWithID ("Portal Display")->getX(), 60);
    }

    testing_support::runMessageLoop (80);
    folder.deleteRecursively();
}
