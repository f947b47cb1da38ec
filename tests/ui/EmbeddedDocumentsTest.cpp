// Tests of the embedded LAYOUT and HELP documents as data: they parse, and hold what the window needs.
#include "ui/EmbeddedResources.h"

#include "ExpectedResourceFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <regex>
#include <set>

namespace
{
nlohmann::json parseEmbedded (const char* data, int size)
{
    return nlohmann::json::parse (data, data + size);
}

nlohmann::json rectangle (int x, int y, int w, int h)
{
    return { { "x", x }, { "y", y }, { "w", w }, { "h", h } };
}

void expectNoHandleOffset (const nlohmann::json& components)
{
    for (const auto& [name, component] : components.items())
    {
        EXPECT_FALSE (component.contains ("handle offset")) << name;

        if (component.contains ("children"))
            expectNoHandleOffset (component["children"]);
    }
}

void expectAssetsAreEmbeddedFiles (const nlohmann::json& components, const std::vector<std::string>& files)
{
    for (const auto& [name, component] : components.items())
    {
        const auto assets = component.value ("assets", nlohmann::json::object());

        for (const auto& [role, file] : assets.items())
            EXPECT_NE (std::find (files.begin(), files.end(), file.get<std::string>()), files.end())
                << name << " " << role;

        if (component.contains ("children"))
            expectAssetsAreEmbeddedFiles (component["children"], files);
    }
}
} // namespace

TEST (EmbeddedLayoutDocument, IsALayoutForTheWholeWindow)
{
    const auto layout = parseEmbedded (EmbeddedResources::layout_json, EmbeddedResources::layout_jsonSize);

    EXPECT_EQ (layout["FileType"], "LAYOUT");
    EXPECT_EQ (
        layout["Constants"],
        (nlohmann::json{
            { "UI WIDTH", 691 }, { "UI HEIGHT", 516 }, { "UI BORING HEIGHT", 76 }, { "UI BANNER HEIGHT", 42 } }));

    const auto& components = layout["Components"];
    EXPECT_EQ (components.size(), 34u);
    expectNoHandleOffset (components);
    expectAssetsAreEmbeddedFiles (components, expected_resources::allFileNames());

    const auto& boring = components["Boring Area"]["bounds"];
    EXPECT_EQ (boring["y"].get<int>() + boring["h"].get<int>(), 516);
    EXPECT_EQ (boring["h"], 76);

    EXPECT_EQ (components["Void Knob"]["hitbox"], rectangle (566, 33, 67, 62));
    EXPECT_EQ (components["Mix Knob"]["assets"]["filmstrip"], "mix_46x46frame.png");
}

TEST (EmbeddedLayoutDocument, PlacesTheChildrenOfSelectorsAndSigilPanel)
{
    const auto components =
        parseEmbedded (EmbeddedResources::layout_json, EmbeddedResources::layout_jsonSize)["Components"];
    const nlohmann::json xyAssets{ { "set", "xy_down.png" }, { "unset", "xy_up.png" } };

    for (const auto* selector : { "Void XY Select", "Dosage XY Select", "Secret XY Select" })
    {
        const auto& children = components[selector]["children"];
        EXPECT_EQ (children.size(), 2u) << selector;
        EXPECT_EQ (children["radio 1"]["bounds"], rectangle (2, 3, 25, 25)) << selector;
        EXPECT_EQ (children["radio 2"]["bounds"], rectangle (42, 3, 25, 25)) << selector;
        EXPECT_EQ (children["radio 1"]["assets"], xyAssets) << selector;
        EXPECT_EQ (children["radio 2"]["assets"], xyAssets) << selector;
    }

    const auto& sigils = components["Sigil Select Panel"]["children"];
    ASSERT_EQ (sigils.size(), 12u);

    for (int k = 0; k < 12; ++k)
    {
        const auto& sigil = sigils["sigil" + std::to_string (k)];
        const auto picture = "sigil" + std::to_string (k + 1);
        EXPECT_EQ (sigil["bounds"], rectangle (6 + 65 * (k % 3), 7 + 65 * (k / 3), 60, 60)) << k;
        EXPECT_EQ (sigil["assets"], (nlohmann::json{ { "set", picture + "_on.png" }, { "unset", picture + ".png" } }))
            << k;
    }

    EXPECT_EQ (components["Help Panel"]["children"].size(), 10u);
    EXPECT_EQ (components["Boring Area"]["children"]["Help Button"]["bounds"], rectangle (642, 28, 48, 48));
}

TEST (EmbeddedHelpDocument, HasAnEntryForEveryExplainedControl)
{
    const auto help = parseEmbedded (EmbeddedResources::help_json, EmbeddedResources::help_jsonSize);
    const auto layout = parseEmbedded (EmbeddedResources::layout_json, EmbeddedResources::layout_jsonSize);

    EXPECT_EQ (help["FileType"], "HELP");
    EXPECT_EQ (help["Tool Tip Font Size"], 12.0);

    struct Expected
    {
        const char* name;
        const char* units;
        int places;
    };

    const Expected entries[] = {
        { "Portal Display", "", 1 },    { "Void XY Select", "", 0 },
        { "Dosage XY Select", "", 0 },  { "Secret XY Select", "", 0 },
        { "Void Knob", "Mpc", 2 },      { "Dosage Knob", "mg", 2 },
        { "Secret Knob", "KV", 2 },     { "Mod Enable", "", 0 },
        { "Sigil Select Open", "", 0 }, { "Sigil Select Panel", "", 0 },
        { "Mod Rate Knob", "Hz", 2 },   { "Mod Depth Knob", "%", 1 },
        { "XY Flip", "", 1 },           { "Attack Knob", "ms", 1 },
        { "Release Knob", "ms", 1 },    { "Default", "", 0 },
    };

    const auto& texts = help["Help Text"];
    EXPECT_EQ (texts.size(), std::size (entries));

    for (const auto& expected : entries)
    {
        SCOPED_TRACE (expected.name);
        ASSERT_TRUE (texts.contains (expected.name));
        const auto& entry = texts[expected.name];

        for (const auto* key : { "title", "text", "subtext", "units" })
            EXPECT_TRUE (entry[key].is_string()) << key;

        EXPECT_EQ (entry["units"], expected.units);
        EXPECT_EQ (entry["places"], expected.places);
        EXPECT_EQ (entry.value ("behind", false), std::string (expected.name) == "Portal Display");
        EXPECT_EQ (entry.contains ("behind"), std::string (expected.name) == "Portal Display");

        if (std::string (expected.name) != "Default")
        {
            EXPECT_TRUE (layout["Components"].contains (expected.name))
                << "the help entry names a control of the window";
        }
    }
}

TEST (EmbeddedHelpDocument, QuotationsAreAttributedAndSharedOnlyWhereTheControlsAgree)
{
    const auto texts = parseEmbedded (EmbeddedResources::help_json, EmbeddedResources::help_jsonSize)["Help Text"];

    // A quotation in straight quotes, a line break, then "  Speaker  -  Title".
    const std::regex attributed ("^\"[^\"\n]+\"\n  [^ \n](.*[^ \n])?  -  [^ \n](.*[^ \n])?$");
    std::set<std::string> quotations;

    for (const auto& [name, entry] : texts.items())
    {
        const auto subtext = entry["subtext"].get<std::string>();

        if (name == "Default")
        {
            EXPECT_TRUE (subtext.empty());
            continue;
        }

        EXPECT_TRUE (std::regex_match (subtext, attributed)) << name << ": " << subtext;
        quotations.insert (subtext);
    }

    EXPECT_EQ (quotations.size(), 12u);

    for (const auto* shared : { "Dosage XY Select", "Secret XY Select" })
        EXPECT_EQ (texts[shared], texts["Void XY Select"]) << shared;

    EXPECT_EQ (texts["Sigil Select Panel"], texts["Sigil Select Open"]);
}
