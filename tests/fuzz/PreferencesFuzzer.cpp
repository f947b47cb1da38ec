// Fuzzes the preferences file: any content on disk, then the reads and a write of the plug-in's keys.
#include "FuzzSupport.h"

#include "processor/PreferencesStore.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace
{
const char* const keys[] = { "FIRSTLAUNCH", "NAUSEA", "CC_X", "CC_Y", "CC_TOGGLE", "CC_MOD_DEPTH", "CC_MOD_RATE" };
constexpr int untouched = -123456789;

std::optional<int> read (const std::string& key)
{
    auto value = untouched;

    if (readIntPreference (key, value))
        return value;

    fuzz_support::expect (value == untouched, "a read without a value changed its output: " + key);
    return std::nullopt;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzz_support::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    const juce::File file (getPreferencesFilePath());
    file.getParentDirectory().createDirectory();
    fuzz_support::expect (file.replaceWithData (data, size), "cannot write the preferences file");

    std::optional<int> before[std::size (keys)];

    for (size_t i = 0; i < std::size (keys); ++i)
        before[i] = read (keys[i]);

    // A write keeps every other value the file held and leaves a file whose value reads back.
    const auto written = size > 0 ? (int) data[0] - 64 : 7;
    writeIntPreference ("CC_TOGGLE", written);

    for (size_t i = 0; i < std::size (keys); ++i)
    {
        const auto after = read (keys[i]);

        if (std::string (keys[i]) == "CC_TOGGLE")
            fuzz_support::expect (after == written, "the written value does not read back");
        else
            fuzz_support::expect (after == before[i], std::string ("a write changed another key: ") + keys[i]);
    }

    const auto text = file.loadFileAsString().toStdString();
    const auto document = nlohmann::json::parse (text, nullptr, false);
    fuzz_support::expect (document.is_object(), "a write left a file that is not a JSON object");
    return 0;
}
