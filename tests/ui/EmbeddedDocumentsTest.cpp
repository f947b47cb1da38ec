// Tests of the embedded LAYOUT and HELP documents as data: each is its listing, entry for entry.
#include "ui/EmbeddedResources.h"

#include "ExpectedResourceFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
// Parses exactly size bytes, so the data needs no terminator; malformed JSON throws, which Google
// Test reports as a failure of the test.
nlohmann::json parseEmbedded (const char* data, int size)
{
    return nlohmann::json::parse (data, data + size);
}

// A set, so the comparisons ignore the order of the keys in the document.
std::set<std::string> keysOf (const nlohmann::json& object)
{
    std::set<std::string> keys;

    for (const auto& [key, value] : object.items())
        keys.insert (key);

    return keys;
}

struct Box
{
    int x, y, w, h;

    // Builds an object keyed x, y, w, h; nlohmann::json objects compare by key, so key order in
    // the document does not matter.
    nlohmann::json toJson() const { return { { "x", x }, { "y", y }, { "w", w }, { "h", h } }; }
};

// One component of the LAYOUT listing; an absent key is std::nullopt, or null for the assets.
struct Component
{
    std::string name;
    Box bounds;
    std::optional<Box> hitbox = std::nullopt;
    std::optional<Box> hover = std::nullopt;
    nlohmann::json assets = nullptr;
    std::vector<Component> children = {};

    // Builds the entry the document must hold: bounds always, any other key only when the listing
    // gives it. Children become an object keyed by name, so two children with one name would leave
    // only the last.
    nlohmann::json toJson() const
    {
        nlohmann::json entry{ { "bounds", bounds.toJson() } };

        if (hitbox)
            entry["hitbox"] = hitbox->toJson();

        if (hover)
            entry["hover"] = hover->toJson();

        if (!assets.is_null())
            entry["assets"] = assets;

        if (!children.empty())
        {
            entry["children"] = nlohmann::json::object();

            for (const auto& child : children)
                entry["children"][child.name] = child.toJson();
        }

        return entry;
    }
};

nlohmann::json filmstrip (const char* file)
{
    return { { "filmstrip", file } };
}

nlohmann::json buttonImages (const std::string& set, const std::string& unset)
{
    return { { "set", set }, { "unset", unset } };
}

nlohmann::json image (const char* file)
{
    return { { "image", file } };
}

std::vector<Component> xySelectorChildren()
{
    // The two radio buttons of each XY selector, 40 pixels apart on x.
    return { { "radio 1", { 2, 3, 25, 25 }, {}, {}, buttonImages ("xy_down.png", "xy_up.png") },
             { "radio 2", { 42, 3, 25, 25 }, {}, {}, buttonImages ("xy_down.png", "xy_up.png") } };
}

// "sigil" + k at (6 + 65 (k mod 3), 7 + 65 (k div 3)), showing "sigil" + (k + 1) + ".png" and "_on.png".
std::vector<Component> sigilPanelChildren()
{
    std::vector<Component> sigils;

    for (int k = 0; k < 12; ++k)
    {
        const auto picture = "sigil" + std::to_string (k + 1);
        // For k = 4 the name is "sigil4" at (6 + 65, 7 + 65) = (71, 72), showing sigil5_on.png
        // when set and sigil5.png when unset; k = 11 lands at (136, 202).
        sigils.push_back ({ "sigil" + std::to_string (k),
                            { 6 + 65 * (k % 3), 7 + 65 * (k / 3), 60, 60 },
                            {},
                            {},
                            buttonImages (picture + "_on.png", picture + ".png") });
    }

    return sigils;
}

// The embedded LAYOUT document's components as the listing gives them, in its order.
std::vector<Component> layoutListing()
{
    // Members go in field order: name, bounds, hitbox, hover, assets, children. An empty {} in the
    // hitbox or hover place means the document must not have that key.
    return {
        { "Background", { 0, 0, 691, 516 } },
        { "First Launch", { 470, 10, 214, 422 } },
        { "Portal Display", { 50, 20, 400, 400 } },
        { "Flip Off Indicator", { 43, 394, 33, 33 } },
        { "Flip On Indicator", { 424, 13, 33, 33 } },
        { "Freeze Light Attack", { 566, 358, 20, 20 } },
        { "Freeze Light Release", { 566, 382, 20, 20 } },
        { "Void Knob",
          { 581, 35, 50, 50 },
          Box{ 566, 33, 67, 62 },
          Box{ 566, 24, 104, 76 },
          filmstrip ("void_50x50frame.png") },
        { "Dosage Knob",
          { 581, 107, 50, 50 },
          Box{ 566, 105, 67, 60 },
          Box{ 566, 100, 104, 71 },
          filmstrip ("dose_50x50frame.png") },
        { "Secret Knob",
          { 581, 179, 50, 50 },
          Box{ 566, 177, 67, 58 },
          Box{ 566, 171, 77, 81 },
          filmstrip ("secret_50x50frame.png") },
        { "Void Lock", { 619, 33, 18, 21 } },
        { "Dosage Lock", { 619, 104, 18, 21 } },
        { "Secret Lock", { 619, 175, 18, 21 } },
        { "Attack Knob",
          { 515, 360, 45, 45 },
          Box{ 500, 354, 62, 54 },
          Box{ 496, 343, 83, 82 },
          filmstrip ("attack_45x45frame.png") },
        { "Release Knob",
          { 615, 360, 45, 45 },
          Box{ 601, 354, 61, 54 },
          Box{ 579, 343, 93, 82 },
          filmstrip ("release_45x45frame.png") },
        { "Mod Depth Knob",
          { 616, 268, 50, 47 },
          Box{ 616, 267, 44, 58 },
          Box{ 613, 252, 59, 91 },
          filmstrip ("depth_50x47frame.png") },
        { "Mod Rate Knob",
          { 566, 268, 50, 47 },
          Box{ 566, 267, 44, 58 },
          Box{ 560, 252, 53, 91 },
          filmstrip ("rate_50x47frame.png") },
        { "Mix Knob",
          { 403, 469, 46, 46 },
          Box{ 362, 473, 84, 33 },
          Box{ 362, 473, 84, 46 },
          filmstrip ("mix_46x46frame.png") },
        { "Mix Label", { 355, 472, 50, 12 } },
        { "Mix Value Label", { 355, 484, 50, 12 } },
        { "Void XY Select", { 490, 53, 72, 32 }, {}, Box{ 478, 24, 88, 76 }, nullptr, xySelectorChildren() },
        { "Void Spider Down", { 532, 58, 31, 44 } },
        { "Void Spider Up", { 538, 64, 19, 27 } },
        { "Dosage XY Select", { 490, 123, 72, 32 }, {}, Box{ 478, 100, 88, 71 }, nullptr, xySelectorChildren() },
        { "Secret XY Select", { 490, 193, 72, 32 }, {}, Box{ 478, 171, 88, 81 }, nullptr, xySelectorChildren() },
        { "Secret Spider Down", { 500, 200, 14, 40 } },
        { "Secret Spider Up", { 479, 200, 68, 52 } },
        { "XY Flip",
          { 469, 356, 17, 52 },
          {},
          Box{ 460, 343, 36, 82 },
          buttonImages ("xy_flip_on.png", "xy_flip_off.png") },
        { "Mod Enable",
          { 638, 220, 36, 36 },
          {},
          Box{ 643, 221, 30, 31 },
          buttonImages ("mod_on_btn.png", "mod_off_btn.png") },
        { "Mod Off Overlay", { 478, 250, 195, 92 }, {}, {}, image ("mod_off_overlay.png") },
        { "Sigil Select Open", { 493, 266, 60, 60 }, {}, Box{ 478, 252, 82, 91 } },
        { "Sigil Select Panel", { 267, 169, 214, 279 }, {}, {}, nullptr, sigilPanelChildren() },
        { "Boring Area",
          { 0, 440, 691, 76 },
          {},
          {},
          nullptr,
          { { "Build String", { 351, 32, 200, 12 } }, { "Help Button", { 642, 28, 48, 48 } } } },
        { "Help Panel",
          { 0, 0, 691, 440 },
          {},
          {},
          nullptr,
          {
              { "Background", { 50, 20, 400, 146 }, {}, {}, image ("help_back.png") },
              { "Param Name Box", { 60, 30, 380, 20 } },
              { "Text Box", { 60, 70, 380, 126 } },
              { "Void Knob Tooltip", { 619, 73, 69, 17 } },
              { "Dosage Knob Tooltip", { 619, 144, 69, 17 } },
              { "Secret Knob Tooltip", { 619, 214, 69, 17 } },
              { "Attack Knob Tooltip", { 491, 421, 69, 17 } },
              { "Release Knob Tooltip", { 592, 421, 69, 17 } },
              { "Mod Rate Knob Tooltip", { 562, 324, 52, 17 } },
              { "Mod Depth Knob Tooltip", { 612, 324, 52, 17 } },
          } },
    };
}

// Walks the components and their children at any depth; a component with no assets yields an empty
// object and is skipped. An asset value that is not a string throws in get.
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

// One entry of the HELP listing. Entries with the same quotation letter share one quotation;
// 0 stands for an empty one.
struct HelpRow
{
    // The key under "Help Text" that the entry must have.
    const char* name;
    const char* title;
    const char* text;
    // A letter, with 0 for an empty subtext, standing in for the quotation text so rows can be
    // checked to share or differ.
    char quotation;
    const char* units;
    int places;
    // Set only for rows whose entry must carry a "behind" key with that value; unset rows must
    // lack the key.
    std::optional<bool> behind = std::nullopt;
};

const char* const axisRoutingText =
    "Maps parameter to either the X or Y axis of the portal. Leave unmapped to set the knob manually.";
const char* const sigilSelectText = "The path of the tunnel through space and time. The consequences are unimaginable.";

// Sixteen rows. The three XY selectors share quotation 'B' and the two sigil-select controls share
// 'G'; every other letter appears once.
const HelpRow helpListing[] = {
    { "Portal Display", "// Dimensional Navigation Portal //",
      "Click + Drag in the portal, or play MIDI notes, to trigger Zorvane. Shift-Click to hold temporarily. "
      "Automate using the “X”, “Y” and “Enter Portal” parameters.",
      'A', "", 1, true },
    { "Void XY Select", "// Portal Axis Routing //", axisRoutingText, 'B', "", 0 },
    { "Dosage XY Select", "// Portal Axis Routing //", axisRoutingText, 'B', "", 0 },
    { "Secret XY Select", "// Portal Axis Routing //", axisRoutingText, 'B', "", 0 },
    { "Void Knob", "// Void //",
      "Soften the jagged edges of your experience with a comforting simulation of familiar acoustics.", 'C', "Mpc", 2 },
    { "Dosage Knob", "// Dose //",
      "Reduce, Reuse and Recycle grains to be spread across local time as chaos will allow. May have adverse "
      "effects if overapplied.",
      'D', "mg", 2 },
    { "Secret Knob", "// Secret //", "Helltube. Distrust this parameter.", 'E', "KV", 2 },
    { "Mod Enable", "// Sigil Enable //", "Modulate the world line vector. Give life to its blessed circuits.", 'F', "",
      0 },
    { "Sigil Select Open", "// Sigil Select //", sigilSelectText, 'G', "", 0 },
    { "Sigil Select Panel", "// Sigil Select //", sigilSelectText, 'G', "", 0 },
    { "Mod Rate Knob", "// Sigil Rate //", "Tracking speed for sigil manipulation.", 'H', "Hz", 2 },
    { "Mod Depth Knob", "// Sigil Depth //", "How far the modulation is willing to go.", 'I', "%", 1 },
    { "XY Flip", "// Portal Invert //",
      "Inverts direction of latent portal characteristics, allowing alternate mixtures of Void, Dose and Secret "
      "influence.",
      'J', "", 1 },
    { "Attack Knob", "// Attack //",
      "The time in transit towards suspension. A warm embrace reminiscent of a happier time.", 'K', "ms", 1 },
    { "Release Knob", "// Release //", "The time it takes to escape the portal. Don't go, please come home.", 'L', "ms",
      1 },
    { "Default", "// Zorvane - Expedition Document //",
      "Hover over a parameter to learn more about its operation. Right-Click anywhere to see additional options.", 0,
      "", 0 },
};
} // namespace

TEST (EmbeddedLayoutDocument, IsTheListingComponentForComponent)
{
    const auto layout = parseEmbedded (EmbeddedResources::layout_json, EmbeddedResources::layout_jsonSize);

    EXPECT_EQ (keysOf (layout), (std::set<std::string>{ "FileType", "Constants", "Components" }));
    EXPECT_EQ (layout["FileType"], "LAYOUT");
    EXPECT_EQ (
        layout["Constants"],
        (nlohmann::json{
            { "UI WIDTH", 691 }, { "UI HEIGHT", 516 }, { "UI BORING HEIGHT", 76 }, { "UI BANNER HEIGHT", 42 } }));

    const auto& components = layout["Components"];
    const auto listing = layoutListing();
    // Guards the listing itself, so a row lost from layoutListing is not matched by a row lost
    // from the document.
    ASSERT_EQ (listing.size(), 34u);
    EXPECT_EQ (components.size(), listing.size());

    // Whole entries are compared, so a key too many (a "handle offset", a hitbox the listing does
    // not give) fails as surely as a wrong number.
    for (const auto& component : listing)
        EXPECT_EQ (components.value (component.name, nlohmann::json()), component.toJson()) << component.name;

    expectAssetsAreEmbeddedFiles (components, expected_resources::allFileNames());
}

TEST (EmbeddedHelpDocument, IsTheListingEntryForEntry)
{
    const auto help = parseEmbedded (EmbeddedResources::help_json, EmbeddedResources::help_jsonSize);
    const auto layout = parseEmbedded (EmbeddedResources::layout_json, EmbeddedResources::layout_jsonSize);

    EXPECT_EQ (keysOf (help), (std::set<std::string>{ "FileType", "Tool Tip Font Size", "Help Text" }));
    EXPECT_EQ (help["FileType"], "HELP");
    // nlohmann::json compares numbers by value across integer and floating types, so 12 or 12.0 in
    // the document both pass.
    EXPECT_EQ (help["Tool Tip Font Size"], 12.0);

    const auto& texts = help["Help Text"];
    // Together with the per-row checks, the equal count means the document has no entries beyond
    // the listing.
    EXPECT_EQ (texts.size(), std::size (helpListing));

    // A quotation in straight quotes, a line break, then "  Speaker  -  Title".
    const std::regex attributed ("^\"[^\"\n]+\"\n  [^ \n](.*[^ \n])?  -  [^ \n](.*[^ \n])?$");
    std::map<char, std::string> quotations;

    for (const auto& row : helpListing)
    {
        SCOPED_TRACE (row.name);
        ASSERT_TRUE (texts.contains (row.name));
        const auto& entry = texts[row.name];

        // The exact key set: a missing or an extra key fails, with "behind" allowed only where the
        // row gives one.
        std::set<std::string> keys{ "title", "text", "subtext", "units", "places" };

        if (row.behind)
            keys.insert ("behind");

        EXPECT_EQ (keysOf (entry), keys);
        EXPECT_EQ (entry.value ("title", ""), row.title);
        EXPECT_EQ (entry.value ("text", ""), row.text);
        // The defaults differ from every expected value ("-" where units are empty, -1 for
        // places), so a missing key cannot pass as the expected one.
        EXPECT_EQ (entry.value ("units", "-"), row.units);
        EXPECT_EQ (entry.value ("places", -1), row.places);
        EXPECT_EQ (entry.value ("behind", nlohmann::json()),
                   row.behind ? nlohmann::json (*row.behind) : nlohmann::json (nullptr));

        // A default of "-" rather than "" stops a missing subtext from passing for rows whose
        // quotation is 0.
        const auto subtext = entry.value ("subtext", "-");

        if (row.quotation == 0)
        {
            EXPECT_EQ (subtext, "");
        }
        else
        {
            EXPECT_TRUE (std::regex_match (subtext, attributed)) << subtext;
            // emplace keeps the first subtext for a letter and never overwrites it, so the second
            // and third 'B' rows are compared against the first one's text.
            const auto& shared = quotations.emplace (row.quotation, subtext).first->second;
            EXPECT_EQ (subtext, shared) << "quotation " << row.quotation << " is shared";
        }

        // "Default" is the help shown when no control is hovered, so it is the only row not tied
        // to a LAYOUT component.
        if (std::string (row.name) != "Default")
        {
            EXPECT_TRUE (layout["Components"].contains (row.name)) << "the help entry names a control of the window";
        }
    }

    // If two letters held the same text, the set would have fewer texts than there are letters and
    // the check below fails.
    std::set<std::string> distinct;

    for (const auto& [letter, quotation] : quotations)
        distinct.insert (quotation);

    EXPECT_EQ (distinct.size(), quotations.size()) << "each quotation letter has a quotation of its own";
}
