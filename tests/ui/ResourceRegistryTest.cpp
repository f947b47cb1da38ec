// Tests of the embedded files: look-up by resource name, the registry by file name, the filmstrips.
#include "ui/EmbeddedResources.h"
#include "ui/ResourceRegistry.h"

#include "ExpectedResourceFiles.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <cctype>
#include <cstring>
#include <set>

namespace
{
// Root of the source tree as given by ZORVANE_SOURCE_DIR, so the embedded bytes can be compared
// with the files they came from.
juce::File resourceFolder()
{
    return juce::File (ZORVANE_SOURCE_DIR).getChildFile ("resources");
}

// Returns false when the file cannot be read. Sizes are compared before memcmp, so memcmp never
// reads past either block.
bool sameBytesAsFile (const char* data, int size, const std::string& fileName)
{
    juce::MemoryBlock onDisk;

    if (!resourceFolder().getChildFile (fileName).loadFileAsData (onDisk))
        return false;

    return onDisk.getSize() == static_cast<size_t> (size)
           && std::memcmp (onDisk.getData(), data, onDisk.getSize()) == 0;
}

// "Hack-Regular.ttf" -> "HackRegular_ttf": dots and blanks become '_', anything else unusual goes.
std::string resourceNameOf (const std::string& fileName)
{
    std::string name;

    for (auto c : fileName)
    {
        // Dots and blanks are replaced rather than dropped, so "layout.json" becomes "layout_json"
        // and not "layoutjson".
        if (c == '.' || c == ' ')
            name += '_';
        else if (std::isalnum (static_cast<unsigned char> (c)) || c == '_')
            name += c;
    }

    return name;
}

// resourceNameHash is usable at compile time, so these checks fail the build rather than a test.
static_assert (resourceNameHash ("layout_json") == 2011305181u);
static_assert (resourceNameHash ("\xff") == 0xffffffffu, "bytes count as signed chars");
// Two names share one hash, so the look-up must also compare the name. MissesLeaveNullAndZeroSize
// checks that "lazPut_json" is not found.
static_assert (resourceNameHash ("lazPut_json") == resourceNameHash ("layout_json"));
} // namespace

TEST (EmbeddedResources, MissesLeaveNullAndZeroSize)
{
    const char* const misses[] = {
        nullptr,           "",
        "layout.json", // a file name, not a resource name
        "LAYOUT_JSON",
        "hackregular_ttf", // names keep their case
        "ufo_png",         "probe",
        "lazPut_json", // same hash as "layout_json"
    };

    for (const auto* name : misses)
    {
        SCOPED_TRACE (name == nullptr ? "null" : name);
        // Size starts non-zero so the check shows that a miss overwrites it with 0.
        int size = 123;
        EXPECT_EQ (findEmbeddedResource (name, size), nullptr);
        EXPECT_EQ (size, 0);
    }
}

TEST (EmbeddedResources, FindsTheDocumentsAndTheFontByResourceName)
{
    for (const std::string fileName : { "layout.json", "help.json", "Hack-Regular.ttf" })
    {
        SCOPED_TRACE (fileName);
        int size = 0;
        // The resource name is derived from the file name with the same rule the embedding uses,
        // as the registry test confirms for every entry.
        const auto* data = findEmbeddedResource (resourceNameOf (fileName).c_str(), size);

        ASSERT_NE (data, nullptr);
        EXPECT_TRUE (sameBytesAsFile (data, size, fileName));
        // Reading data[size] is valid only because a zero byte follows the counted bytes.
        EXPECT_EQ (data[size], 0) << "the bytes end with a zero that the size leaves out";
    }

    // The fixed-name symbols are the same bytes.
    int size = 0;
    // Looking up by name returns the very pointer of the fixed symbol, not a copy.
    EXPECT_EQ (findEmbeddedResource ("layout_json", size), EmbeddedResources::layout_json);
    EXPECT_EQ (size, EmbeddedResources::layout_jsonSize);
}

TEST (EmbeddedResources, UpperCaseNamesAreFoundOnlyAsWritten)
{
    // The test is skipped until the file exists, so a build without that image still passes.
    if (!resourceFolder().getChildFile ("UFO.png").existsAsFile())
        GTEST_SKIP() << "UFO.png is not in the resources folder yet";

    int size = 0;
    EXPECT_NE (findEmbeddedResource ("UFO_png", size), nullptr);
    EXPECT_TRUE (hasResource (getResourceRegistry(), "UFO.png"));
    EXPECT_FALSE (hasResource (getResourceRegistry(), "ufo.png"));
}

TEST (ResourceRegistry, HoldsEveryEmbeddedFileWithTheSameBytesAsTheLookUp)
{
    const auto& registry = getResourceRegistry();
    // The registry holds exactly one entry per embedded resource. Both name arrays end with a null
    // entry at index numEmbeddedResources.
    ASSERT_EQ (registry.size(), static_cast<size_t> (numEmbeddedResources));
    EXPECT_EQ (embeddedResourceNames[numEmbeddedResources], nullptr);
    EXPECT_EQ (embeddedFileNames[numEmbeddedResources], nullptr);

    for (int i = 0; i < numEmbeddedResources; ++i)
    {
        const std::string fileName = embeddedFileNames[i];
        SCOPED_TRACE (fileName);
        EXPECT_EQ (embeddedResourceNames[i], resourceNameOf (fileName));

        int size = 0;
        const auto* data = findEmbeddedResource (embeddedResourceNames[i], size);
        ASSERT_TRUE (hasResource (registry, fileName));
        // Looked up by file name, the registry must give the same pointer and size as the look-up
        // by resource name.
        const auto resource = getResource (registry, fileName);

        EXPECT_EQ (resource.data, data);
        EXPECT_EQ (resource.size, size);
        EXPECT_TRUE (sameBytesAsFile (resource.data, resource.size, fileName));
    }
}

TEST (ResourceRegistry, UnknownFileNamesAreNotHeld)
{
    const auto& registry = getResourceRegistry();

    // Resource names, wrong case and unknown names are all misses. getResource then gives a null
    // pointer and size 0 instead of failing.
    for (const std::string name : { "probe", "", "layout_json", "LAYOUT.JSON", "portal_601.jpg" })
    {
        SCOPED_TRACE (name);
        EXPECT_FALSE (hasResource (registry, name));
        const auto resource = getResource (registry, name);
        EXPECT_EQ (resource.data, nullptr);
        EXPECT_EQ (resource.size, 0);
    }
}

TEST (ResourceRegistry, FilmstripsHoldNinetyOneFramesOfTheSizeInTheirNames)
{
    int checked = 0;

    for (const auto& strip : expected_resources::filmstrips())
    {
        if (!hasResource (getResourceRegistry(), strip.fileName))
            continue;

        SCOPED_TRACE (strip.fileName);
        const auto resource = getResource (getResourceRegistry(), strip.fileName);
        // The image is decoded from the embedded bytes, not from disk.
        const auto image = juce::ImageFileFormat::loadFrom (resource.data, static_cast<size_t> (resource.size));

        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), strip.frameWidth);
        // The height must be a whole number of frames before dividing. For example, a 50 pixel
        // frame height gives 4550, which divides evenly by 91 frames.
        EXPECT_EQ (image.getHeight() % expected_resources::framesPerFilmstrip, 0);
        EXPECT_EQ (image.getHeight() / expected_resources::framesPerFilmstrip, strip.frameHeight);
        ++checked;
    }

    // Skipped rather than passed when no filmstrip was checked.
    if (checked == 0)
        GTEST_SKIP() << "no filmstrip is in the resources folder yet";
}

// Waits for the artwork: skipped while any of the 678 files is still missing from the resources folder.
TEST (ResourceRegistry, HoldsAllSixHundredSeventyEightFiles)
{
    const auto expected = expected_resources::allFileNames();
    ASSERT_EQ (expected.size(), 678u);
    // The list must hold 678 distinct names, or the count below would mislead.
    ASSERT_EQ (std::set<std::string> (expected.begin(), expected.end()).size(), 678u);

    int missing = 0;

    for (const auto& fileName : expected)
        if (!resourceFolder().getChildFile (fileName).existsAsFile())
            ++missing;

    if (missing > 0)
        GTEST_SKIP() << missing << " of the 678 files are not in the resources folder yet";

    const auto& registry = getResourceRegistry();
    EXPECT_EQ (registry.size(), 678u);

    for (const auto& fileName : expected)
        EXPECT_TRUE (hasResource (registry, fileName)) << fileName;
}
