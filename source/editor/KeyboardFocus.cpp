// The plug-in window leaves the keyboard to the host.
#include "editor/KeyboardFocus.h"

void refuseKeyboardFocus (juce::Component& root)
{
    root.setWantsKeyboardFocus (false);
    root.setMouseClickGrabsKeyboardFocus (false);

    for (auto* child : root.getChildren())
        refuseKeyboardFocus (*child);
}
