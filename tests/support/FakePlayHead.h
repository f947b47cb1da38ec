// A host play head whose transport a test starts and stops; with answers false it knows nothing.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace testing_support
{
struct FakePlayHead : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (!answers)
            return {};

        PositionInfo info;
        info.setIsPlaying (playing);
        return info;
    }

    bool playing = false;
    bool answers = true;
};
} // namespace testing_support
