// One entry of the HELP document: the texts the help panel shows for one component.
#pragma once

#include <string>

// All texts are UTF-8. The name is the component ID of one of the window's direct children, or
// "Default" for the entry shown over no control.
struct HelpEntry
{
    std::string toolTipId; // the component ID of the entry's value box: the name and " Tooltip"
    std::string title;
    std::string name;
    std::string text;
    std::string subtext;
    std::string units; // appended to a slider's value in the value box
    int places = 0;    // decimals of a slider's value in the value box
    // The entry's hover area lies behind other entries' areas, which win where they overlap it.
    bool behind = false;
};
