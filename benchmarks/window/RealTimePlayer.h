// A host's audio thread: plays a signal through the processor in real time, with its automation.
#pragma once

#include "MusicalSignal.h"
#include "processor/ZorvaneAudioProcessor.h"
#include "support/FakePlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

/** Calls processBlock with 512 samples at 48 kHz, each block when the wall clock reaches its time, on a
    thread of its own while the transport plays. With automation on, "X" and "Y" follow slow sines set
    before each block, as a host applies its automation at the block's start; the window then shows them
    moving. The thread's CPU time can be read from any thread.
*/
class RealTimePlayer
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    RealTimePlayer (ZorvaneAudioProcessor& processorToPlay, bool automateXY) :
        processor (processorToPlay),
        automate (automateXY),
        buffer (2, blockSize),
        signal (sampleRate)
    {
        playHead.playing = true;
        processor.setPlayHead (&playHead);
        processor.prepareToPlay (sampleRate, blockSize);
        thread = std::thread ([this] { play(); });
    }

    ~RealTimePlayer()
    {
        playing = false;
        thread.join();
        processor.setPlayHead (nullptr);
        processor.releaseResources();
    }

    RealTimePlayer (const RealTimePlayer&) = delete;
    RealTimePlayer& operator= (const RealTimePlayer&) = delete;

    // The audio thread's own CPU time (user and system) so far.
    double cpuSeconds()
    {
        clockid_t clock{};
        timespec time{};

        if (pthread_getcpuclockid (thread.native_handle(), &clock) != 0 || clock_gettime (clock, &time) != 0)
            return 0.0;

        return (double) time.tv_sec + (double) time.tv_nsec * 1.0e-9;
    }

    // Blocks that started more than a block's time after their time: the machine could not keep up.
    int lateBlocks() const { return late.load(); }

private:
    void play()
    {
        // Named, so that top and ps show which thread is the audio thread.
        pthread_setname_np (pthread_self(), "audio");

        using Clock = std::chrono::steady_clock;
        const auto blockTime =
            std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double> (blockSize / sampleRate));
        juce::MidiBuffer midi;
        auto due = Clock::now();
        long long block = 0;

        while (playing)
        {
            if (automate)
                automateXY ((double) block * blockSize / sampleRate);

            signal.render (buffer);
            processor.processBlock (buffer, midi);
            ++block;

            due += blockTime;
            const auto now = Clock::now();

            // A late block is counted and the clock starts again from now, as an audio device would drop out.
            if (now > due + blockTime)
            {
                ++late;
                due = now;
            }

            std::this_thread::sleep_until (due);
        }
    }

    // Periods of 8 and 11 seconds: the point wanders across the whole portal and never repeats its path soon.
    void automateXY (double seconds)
    {
        const auto twoPi = 2.0 * juce::MathConstants<double>::pi;
        setFromHost (*processor.params.x, (float) (0.5 + 0.4 * std::sin (twoPi * seconds / 8.0)));
        setFromHost (*processor.params.y, (float) (0.5 + 0.4 * std::sin (twoPi * seconds / 11.0)));
    }

    // As a VST3 host's parameter change reaches the processor: only a change is applied.
    static void setFromHost (juce::AudioProcessorParameter& parameter, float normalisedValue)
    {
        if (parameter.getValue() != normalisedValue)
            parameter.setValueNotifyingHost (normalisedValue);
    }

    ZorvaneAudioProcessor& processor;
    const bool automate;
    testing_support::FakePlayHead playHead;
    juce::AudioBuffer<float> buffer;
    MusicalSignal signal;
    std::atomic<bool> playing{ true };
    std::atomic<int> late{ 0 };
    std::thread thread;
};
