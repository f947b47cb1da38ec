// Reading a JSON value where a document expects a 32-bit integer.
#pragma once

#include <nlohmann/json.hpp>

/** A number is truncated toward zero, true and false read as 1 and 0. Throws
    nlohmann::json::type_error for any other type and std::out_of_range for a number that does
    not fit in an int once truncated.
*/
int readJsonInteger (const nlohmann::json& value);
