// The names of every file the plug-in must embed, built from their families, for the resource tests.
#pragma once

#include <string>
#include <vector>

namespace expected_resources
{
// One filmstrip image and the size of each of its frames; the size always matches the one written
// in the file name, so "depth_50x47frame.png" has frames 50 wide and 47 high.
struct Filmstrip
{
    const char* fileName;
    int frameWidth;
    int frameHeight;
};

// The number of frames the tests expect in every filmstrip listed by filmstrips().
inline constexpr int framesPerFilmstrip = 91;

// The vector is a function-local static, built once on the first call and shared by reference with
// every caller; it holds eight filmstrips.
inline const std::vector<Filmstrip>& filmstrips()
{
    static const std::vector<Filmstrip> strips{
        { "void_50x50frame.png", 50, 50 },   { "dose_50x50frame.png", 50, 50 },    { "secret_50x50frame.png", 50, 50 },
        { "attack_45x45frame.png", 45, 45 }, { "release_45x45frame.png", 45, 45 }, { "depth_50x47frame.png", 50, 47 },
        { "rate_50x47frame.png", 50, 47 },   { "mix_46x46frame.png", 46, 46 },
    };
    return strips;
}

// Builds a new vector on each call, in a fixed order: 33 single files, then the 8 filmstrips, then
// 36 sigil files, then 601 portal frames, 678 names in all.
inline std::vector<std::string> allFileNames()
{
    std::vector<std::string> names{ "Hack-Regular.ttf",
                                    "layout.json",
                                    "help.json",
                                    "background.png",
                                    "first_run.png",
                                    "freeze_light_on.png",
                                    "knob_lock.png",
                                    "secret_x_down_spiderleg.png",
                                    "secret_x_up_spiderleg.png",
                                    "void_y_down_tendril.png",
                                    "void_y_up_tendril.png",
                                    "xy_flip_off_pad_indicator.png",
                                    "xy_flip_on_pad_indicator.png",
                                    "cursor_off.png",
                                    "cursor_on.png",
                                    "cursor_stuck.png",
                                    "UFO.png",
                                    "overlay_top.png",
                                    "overlay_bottom.png",
                                    "overlay_left.png",
                                    "overlay_right.png",
                                    "sigil_select_bg.png",
                                    "sigil_select_overlay.png",
                                    "help_off.png",
                                    "help_on.png",
                                    "help_back.png",
                                    "mod_off_overlay.png",
                                    "mod_off_btn.png",
                                    "mod_on_btn.png",
                                    "xy_flip_off.png",
                                    "xy_flip_on.png",
                                    "xy_up.png",
                                    "xy_down.png" };

    // Filmstrip names follow the single files, in the order filmstrips() lists them.
    for (const auto& strip : filmstrips())
        names.emplace_back (strip.fileName);

    // Both bounds are inclusive, and each sigil has three files: i = 3 adds "sigil3.png",
    // "sigil3_on.png" and "sigil3_display.png".
    for (int i = 1; i <= 12; ++i)
        for (const auto* suffix : { ".png", "_on.png", "_display.png" })
            names.push_back ("sigil" + std::to_string (i) + suffix);

    // The bound is inclusive, so the names run from "portal_0.jpg" to "portal_600.jpg", 601 in
    // all.
    for (int i = 0; i <= 600; ++i)
        names.push_back ("portal_" + std::to_string (i) + ".jpg");

    return names;
}
} // namespace expected_resources
