// Numbers written as text the same whatever C++ locale the host process has made global.
#include "processor/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace
{
// std::to_chars writes as printf does in the "C" locale and reads no locale at all.
std::string printed (double number, std::chars_format format, int decimalPlaces)
{
    // The longest fixed form: a sign, every digit of the largest double, the point and the places.
    std::string text ((size_t) (std::numeric_limits<double>::max_exponent10 + 4 + decimalPlaces), '\0');
    const auto result = std::to_chars (text.data(), text.data() + text.size(), number, format, decimalPlaces);
    text.resize (result.ec == std::errc() ? (size_t) (result.ptr - text.data()) : 0);
    return text;
}

// "12.500" becomes "12.5" and "3.000" becomes "3.0": zeros at the end of the fraction go, one digit stays.
void dropTrailingZerosOfFraction (std::string& mantissa)
{
    const auto point = mantissa.find ('.');

    if (point == std::string::npos)
        return;

    const auto lastKept = std::max (mantissa.find_last_not_of ('0'), point + 1);
    mantissa.erase (lastKept + 1);
}

// "e+07" becomes "e7", "e-06" becomes "e-6" and "e+00" goes whole.
std::string shortExponent (const std::string& exponent)
{
    const auto negative = exponent[1] == '-';
    const auto firstDigit = exponent.find_first_not_of ("0", 2);

    if (firstDigit == std::string::npos)
        return {};

    return (negative ? "e-" : "e") + exponent.substr (firstDigit);
}

// Digits after the point that give sixteen significant digits for a magnitude from 1e-5 up to 1e6.
int placesForSixteenDigits (double magnitude)
{
    constexpr double powersOfTen[] = { 1.0e-4, 1.0e-3, 1.0e-2, 1.0e-1, 1.0, 1.0e1, 1.0e2, 1.0e3, 1.0e4, 1.0e5 };
    int places = 20;

    for (const auto power : powersOfTen)
        if (magnitude >= power)
            --places;

    return places;
}
} // namespace

juce::String fixedNumberText (double number, int decimalPlaces)
{
    jassert (decimalPlaces > 0);
    return printed (number, std::chars_format::fixed, decimalPlaces);
}

juce::String stateNumberText (double number)
{
    const auto magnitude = std::abs (number);

    if (magnitude >= 1.0e6 || magnitude <= 1.0e-5)
    {
        const auto text = printed (number, std::chars_format::scientific, 15);
        const auto e = text.find ('e');

        if (e == std::string::npos) // "inf" or "nan"
            return text;

        auto mantissa = text.substr (0, e);
        dropTrailingZerosOfFraction (mantissa);
        return mantissa + shortExponent (text.substr (e));
    }

    auto text = printed (number, std::chars_format::fixed, placesForSixteenDigits (magnitude));
    dropTrailingZerosOfFraction (text);
    return text;
}
