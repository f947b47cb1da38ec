// A global C++ locale for the length of a test, as a host or another plug-in in the same process may set one.
#pragma once

#include <clocale>
#include <locale>
#include <string>

namespace testing_support
{
// Numbers as German writes them, "4.175,17": a decimal comma and thousands grouped by a full stop.
class CommaNumpunct : public std::numpunct<char>
{
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// The classic locale with the comma's numbers: made from the facet, so no installed locale is needed.
inline std::locale commaLocale()
{
    return std::locale (std::locale::classic(), new CommaNumpunct);
}

/** Makes the locale global and gives the process back its global locale, and its C locale, at the end. A locale
    with a name would set the C locale too, and so may giving back the previous one. */
class ScopedGlobalLocale
{
public:
    explicit ScopedGlobalLocale (const std::locale& locale) :
        previousCLocale (std::setlocale (LC_ALL, nullptr)),
        previous (std::locale::global (locale))
    {
    }

    ~ScopedGlobalLocale()
    {
        std::locale::global (previous);
        std::setlocale (LC_ALL, previousCLocale.c_str());
    }

    ScopedGlobalLocale (const ScopedGlobalLocale&) = delete;
    ScopedGlobalLocale& operator= (const ScopedGlobalLocale&) = delete;

private:
    const std::string previousCLocale;
    const std::locale previous;
};
} // namespace testing_support
