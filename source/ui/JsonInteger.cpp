// Reading a JSON value where a document expects a 32-bit integer.
#include "ui/JsonInteger.h"

#include <cmath>
#include <limits>
#include <stdexcept>

int readJsonInteger (const nlohmann::json& value)
{
    constexpr auto lowest = (double) std::numeric_limits<int>::min();
    constexpr auto highest = (double) std::numeric_limits<int>::max();

    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;

    if (value.is_number_unsigned())
    {
        const auto number = value.get<std::uint64_t>();

        if (number > (std::uint64_t) std::numeric_limits<int>::max())
            throw std::out_of_range ("integer out of range");

        return (int) number;
    }

    if (value.is_number_integer())
    {
        const auto number = value.get<std::int64_t>();

        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            throw std::out_of_range ("integer out of range");

        return (int) number;
    }

    // Anything else that is not a number makes this throw the library's type error.
    const auto number = std::trunc (value.get<double>());

    if (!(number >= lowest && number <= highest))
        throw std::out_of_range ("integer out of range");

    return (int) number;
}
