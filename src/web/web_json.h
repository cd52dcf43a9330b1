#pragma once
#include <string>
#include <string_view>

namespace kalido {

// `text` as a JSON string literal, quotes included.
std::string JsonString(std::string_view text);

// The pages and controls as JSON, for the browser page to build its controls from:
// {"startPage": 13, "pages": [{"index": 0, "caption": "Rapid"}, ...],
//  "controls": [{"name", "kind", "min", "max", "start", "group", "spinMax",
//                "maxFollows", "page"}, ...]}
// where "page" is the index of the generator page whose own control it is, or -1
// for the controls of the attribute pages.
std::string DescribePagesAndControls();

}  // namespace kalido
