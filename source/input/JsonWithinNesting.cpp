// JSON from outside, parsed only as deep as the program reads it.
#include "input/JsonWithinNesting.h"

nlohmann::json parseJsonWithinNesting (const std::string& text)
{
    using Event = nlohmann::json::parse_event_t;
    bool tooDeep = false;

    // The depth given with an opening brace or bracket counts the values that enclose it; a value the
    // callback turns away is parsed on but not kept.
    const auto keepWithinNesting = [&tooDeep] (int depth, Event event, const nlohmann::json&)
    {
        if ((event == Event::object_start || event == Event::array_start) && depth >= maxJsonNesting)
            tooDeep = true;

        return !tooDeep;
    };

    auto document = nlohmann::json::parse (text, keepWithinNesting, false);
    return tooDeep ? nlohmann::json (nlohmann::json::value_t::discarded) : document;
}
