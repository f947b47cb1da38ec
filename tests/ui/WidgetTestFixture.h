// Shared test fixture for the interface widgets: a real processor whose parameter traffic is recorded.
#pragma once

#include "processor/ZorvaneAudioProcessor.h"
#include "support/MessagePump.h"
#include "support/ScopedPreferencesFolder.h"
#include "support/UniqueTemporaryFolder.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

namespace ui_testing
{
using testing_support::deliverPendingMessages;

/** Records what reaches the host from the parameters: "begin Void", "Void=25.00" (in the
    parameter's own units) and "end Void", in order.
*/
class ParameterLog : private juce::AudioProcessorParameter::Listener
{
public:
    explicit ParameterLog (juce::AudioProcessor& processorToWatch) : processor (processorToWatch)
    {
        for (auto* parameter : processor.getParameters())
            parameter->addListener (this);
    }

    ~ParameterLog() override
    {
        for (auto* parameter : processor.getParameters())
            parameter->removeListener (this);
    }

    std::vector<std::string> entries;

    void clear() { entries.clear(); }

private:
    void parameterValueChanged (int index, float normalisedValue) override
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]);
        const auto value = parameter->convertFrom0to1 (normalisedValue);
        entries.push_back (parameter->paramID.toStdString() + "=" + juce::String (value, 2).toStdString());
    }

    void parameterGestureChanged (int index, bool starting) override
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]);
        entries.push_back ((starting ? "begin " : "end ") + parameter->paramID.toStdString());
    }

    juce::AudioProcessor& processor;
};

// A click as the framework delivers one from the keyboard or an accessibility client: through the message queue.
inline void click (juce::Button& button)
{
    button.triggerClick();
    deliverPendingMessages();
}

// A mouse event as the framework would deliver it to the component, pressed and sent at the given time.
inline juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<float> position,
                                    juce::Point<float> downPosition, juce::ModifierKeys modifiers,
                                    int numberOfClicks = 1, juce::Time now = juce::Time::getCurrentTime())
{
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             modifiers,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             now,
             downPosition,
             now,
             numberOfClicks,
             position != downPosition };
}

inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (!a.isValid() || !b.isValid() || a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

// Leaves a snapshot as a PNG file to look at, in the named folder of the test output.
inline void writeSnapshot (const juce::Image& image, const juce::String& folderName, const juce::String& fileName)
{
    const auto folder = juce::File (ZORVANE_TEST_OUTPUT_DIR).getChildFile (folderName);
    folder.createDirectory();
    const auto file = folder.getChildFile (fileName);
    file.deleteFile();

    juce::FileOutputStream stream (file);
    ASSERT_TRUE (stream.openedOk()) << file.getFullPathName();
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, stream));
}

// A processor built with the preferences in a temporary folder, and the log of its parameters.
class WidgetTest : public ::testing::Test
{
protected:
    template <typename ParameterType>
    ParameterType* parameter (const juce::String& id)
    {
        for (auto* candidate : processor.getParameters())
            if (auto* typed = dynamic_cast<ParameterType*> (candidate); typed != nullptr && typed->paramID == id)
                return typed;

        ADD_FAILURE() << "no parameter " << id;
        return nullptr;
    }

    // Sets a parameter as the host would, in its own units, and forgets the traffic.
    void hostSets (const juce::String& id, float value)
    {
        auto* ranged = parameter<juce::RangedAudioParameter> (id);
        ranged->setValueNotifyingHost (ranged->convertTo0to1 (value));
        log.clear();
    }

    float valueOf (const juce::String& id)
    {
        auto* ranged = parameter<juce::RangedAudioParameter> (id);
        return ranged->convertFrom0to1 (ranged->getValue());
    }

    // A temporary folder for document files, removed after the test.
    juce::File temporaryFolder()
    {
        if (!folder.exists())
        {
            folder = testing_support::createUniqueTemporaryFolder ("zorvane-ui-");
            folder.createDirectory();
        }

        return folder;
    }

    juce::File writeFile (const juce::String& name, const juce::String& text)
    {
        auto file = temporaryFolder().getChildFile (name);
        file.replaceWithText (text);
        return file;
    }

    // The file saved again with a later last-write time, as a save in an editor would, so a file watch sees it.
    static void saveAgain (const juce::File& file, const std::string& text, int secondsLater)
    {
        file.replaceWithText (juce::String::fromUTF8 (text.c_str()));
        file.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (secondsLater));
    }

    void TearDown() override
    {
        if (folder.exists())
            folder.deleteRecursively();
    }

    testing_support::ScopedPreferencesFolder preferences;
    ZorvaneAudioProcessor processor;
    ParameterLog log{ processor };

private:
    juce::File folder;
};
} // namespace ui_testing
