// The plug-in window leaves the keyboard to the host.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Makes the component and everything inside it refuse the keyboard focus, whether a click would
    take it or a component that does not want it would pass it on (the framework then hands it to
    the first component inside the window that does). With nothing focused, the window uses no key
    and the host gets them all: its transport and shortcuts work after a click in the window, and
    Return or Space never clicks a button of it.
*/
void refuseKeyboardFocus (juce::Component& root);
