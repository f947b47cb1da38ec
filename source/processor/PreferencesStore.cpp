// The per-user preferences file: integers by key, shared by every instance of the plug-in.
#include "processor/PreferencesStore.h"

#include "input/RegularFile.h"
#include "input/JsonWithinNesting.h"

#include <juce_core/juce_core.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <mutex>
#include <optional>

namespace
{
// Two writers of this module must not interleave their read-modify-write cycles, or one key is lost.
std::mutex writerMutex;

/** The file's document: a discarded value when its content is bad (not JSON, too large, nested too deep)
    or there is no file; nothing when a file is there but cannot be read, which is not content to replace.
*/
std::optional<nlohmann::json> readDocument (const std::string& path)
{
    const auto content = readRegularFile (path, maxPreferencesBytes);

    switch (content.result)
    {
        case FileReadResult::read:
            return parseJsonWithinNesting (content.bytes);
        case FileReadResult::missing:
        case FileReadResult::tooLarge:
            return nlohmann::json (nlohmann::json::value_t::discarded);
        case FileReadResult::unreadable:
            break;
    }

    return std::nullopt;
}

// The file and its folder, created empty when missing, as every access does.
std::string createPreferencesFile()
{
    const auto path = getPreferencesFilePath();
    juce::File (juce::String::fromUTF8 (path.c_str())).create();
    return path;
}

std::optional<int> toInt (const nlohmann::json& member)
{
    constexpr auto lowest = std::numeric_limits<int>::min();
    constexpr auto highest = std::numeric_limits<int>::max();

    if (member.is_boolean())
        return member.get<bool>() ? 1 : 0;

    if (member.is_number_unsigned())
    {
        const auto number = member.get<std::uint64_t>();
        return number <= static_cast<std::uint64_t> (highest) ? std::optional<int> (static_cast<int> (number))
                                                              : std::nullopt;
    }

    if (member.is_number_integer())
    {
        const auto number = member.get<std::int64_t>();
        return number >= lowest && number <= highest ? std::optional<int> (static_cast<int> (number)) : std::nullopt;
    }

    if (member.is_number_float())
    {
        const auto number = std::trunc (member.get<double>());
        return std::isfinite (number) && number >= lowest && number <= highest
                   ? std::optional<int> (static_cast<int> (number))
                   : std::nullopt;
    }

    return std::nullopt;
}
} // namespace

std::string getPreferencesFilePath()
{
    const auto folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    const auto path = folder.getFullPathName() + "/Grimwald/" + juce::String::fromUTF8 (preferencesFileName.c_str());
    return juce::File (path).getFullPathName().toStdString();
}

bool readIntPreference (const std::string& key, int& value) noexcept
{
    try
    {
        const auto document = readDocument (createPreferencesFile());

        if (!document.has_value() || !document->is_object())
            return false;

        const auto member = document->find (key);

        if (member == document->end())
            return false;

        if (const auto number = toInt (*member))
        {
            value = *number;
            return true;
        }
    }
    catch (...)
    {
    }

    return false;
}

void writeIntPreference (const std::string& key, int value) noexcept
{
    try
    {
        const std::lock_guard<std::mutex> lock (writerMutex);

        const auto path = createPreferencesFile();
        auto document = readDocument (path);

        if (!document.has_value())
            return;

        // Content that is not a JSON object cannot hold the key: a fresh object replaces it.
        if (!document->is_object())
            *document = nlohmann::json::object();

        (*document)[key] = value;
        rewriteRegularFile (path, document->dump());
    }
    catch (...)
    {
    }
}
