// The per-instance record that the processor shares with its editors.
#pragma once

#include "ui/WatchedFile.h"

#include <atomic>
#include <memory>

// Created by the processor and shared through std::shared_ptr with the editor's layout and help panel, so
// what it holds outlives every window of the instance. The watchers and helpOpen belong to the message
// thread; the requests and controller numbers cross to the audio thread, one atomic value each.
struct InstanceStorage
{
    std::unique_ptr<WatchedFile> layoutFileWatcher;
    std::unique_ptr<WatchedFile> helpFileWatcher;
    bool helpOpen = false;

    // Set by the interface; the audio thread serves each at the start of its next block, clearing it by exchange.
    std::atomic<bool> resetRequested{ false };
    std::atomic<bool> randomiseRequested{ false };

    // MIDI controller numbers: written by the interface, read by the audio thread at every controller event.
    std::atomic<int> ccModRate{ 10 };
    std::atomic<int> ccModDepth{ 1 };
    std::atomic<int> ccX{ 12 };
    std::atomic<int> ccY{ 13 };
    std::atomic<int> ccToggle{ 92 };

    static_assert (std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
                   "the audio thread reads these without waiting");
};
