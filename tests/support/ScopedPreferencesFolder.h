// Points the user's application-data folder at a fresh temporary folder while a test runs.
#pragma once

#include "support/UniqueTemporaryFolder.h"

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>
#include "UniqueTemporaryFolder.h"

namespace testing_support
{
// The framework finds the application-data folder under the home folder on Linux (it does not read
// XDG_CONFIG_HOME from the environment), so HOME is redirected too. Create it before the first preference access.
class ScopedPreferencesFolder
{
public:
    ScopedPreferencesFolder() : ScopedPreferencesFolder (createUniqueTemporaryFolder ("zorvane-preferences-")) {}

    // The given folder as the home folder; what it holds is deleted with this object.
    explicit ScopedPreferencesFolder (const juce::File& home) :
        folder (home),
        previousHome (readVariable ("HOME")),
        previousConfigHome (readVariable ("XDG_CONFIG_HOME"))
    {
        setVariable ("HOME", folder.getFullPathName().toStdString());
        setVariable ("XDG_CONFIG_HOME", folder.getChildFile (".config").getFullPathName().toStdString());
    }

    ~ScopedPreferencesFolder()
    {
        restoreVariable ("HOME", previousHome);
        restoreVariable ("XDG_CONFIG_HOME", previousConfigHome);
        folder.deleteRecursively();
    }

    ScopedPreferencesFolder (const ScopedPreferencesFolder&) = delete;
    ScopedPreferencesFolder& operator= (const ScopedPreferencesFolder&) = delete;

    // Where the preferences file lives while this object does.
    juce::File getPreferencesFile() const { return folder.getChildFile (".config/Grimwald/ZV_pref.json"); }

    void writePreferences (const juce::String& text) const
    {
        getPreferencesFile().getParentDirectory().createDirectory();
        getPreferencesFile().replaceWithData (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    juce::String readPreferences() const { return getPreferencesFile().loadFileAsString(); }

private:
    static std::optional<std::string> readVariable (const char* name)
    {
        if (const char* value = std::getenv (name))
            return std::string (value);

        return std::nullopt;
    }

    static void setVariable (const char* name, const std::string& value) { ::setenv (name, value.c_str(), 1); }

    static void restoreVariable (const char* name, const std::optional<std::string>& value)
    {
        if (value.has_value())
            setVariable (name, *value);
        else
            ::unsetenv (name);
    }

    juce::File folder;
    std::optional<std::string> previousHome;
    std::optional<std::string> previousConfigHome;
};
} // namespace testing_support
