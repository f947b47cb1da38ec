// Making a file and its folders while others make them at the same moment.
#include "input/FileCreation.h"

#include "support/UniqueTemporaryFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

TEST (FileCreation, TheFileIsThereForEveryoneWhoMadeItAndItsFoldersAtTheSameMoment)
{
    // Each round the threads start together on a path whose two folders are missing; each must find the file
    // there once its own call returns, as the open that follows it in the preferences store needs.
    constexpr int threads = 4;
    constexpr int rounds = 100;
    const auto folder = testing_support::createUniqueTemporaryFolder ("zorvane-file-creation-");
    std::atomic<int> notThere{ 0 };

    for (int round = 0; round < rounds; ++round)
    {
        const auto path =
            folder.getChildFile (juce::String (round) + "/Grimwald/ZV_pref.json").getFullPathName().toStdString();
        std::atomic<int> waiting{ threads };
        std::vector<std::thread> makers;

        for (int maker = 0; maker < threads; ++maker)
            makers.emplace_back (
                [&]
                {
                    for (--waiting; waiting.load() > 0;)
                        std::this_thread::yield();

                    createFileAndFolders (path);

                    if (::access (path.c_str(), F_OK) != 0)
                        ++notThere;
                });

        for (auto& maker : makers)
            maker.join();
    }

    EXPECT_EQ (notThere.load(), 0) << "times the file was not there after making it, of " << threads * rounds;
    folder.deleteRecursively();
}
