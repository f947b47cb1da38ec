// Numbers written as text the same whatever C++ locale the host process has made global.
#pragma once

#include <juce_core/juce_core.h>

/** The number with this many digits after the point (at least one), as "%.*f" writes it in the "C" locale: what
    juce::String (number, decimalPlaces) gives under the classic locale. That constructor formats with the global
    locale, which a host or another plug-in in the process may have set to one with a decimal comma or grouped
    thousands.
*/
juce::String fixedNumberText (double number, int decimalPlaces);

/** The number as juce::XmlElement::setAttribute (name, number) writes it under the classic locale, byte for byte,
    so that states written before and after read alike: sixteen significant digits with the trailing zeros of the
    fraction dropped (one digit kept after the point, so whole numbers end in ".0"), and below 1e-5 or from 1e6 on,
    zero included, fifteen places in scientific form with the exponent's sign "+" and leading zeros dropped ("1.5e7",
    "2.0e-6"), and a zero exponent dropped whole.
*/
juce::String stateNumberText (double number);
