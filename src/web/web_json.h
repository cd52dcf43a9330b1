#pragma once
#include <string>
#include <string_view>

namespace kalido {

// `text` as a JSON string literal, quotes included.
std::string JsonString(std::string_view text);

// The pages and controls as JSON, for the browser page to build its controls from:
// {"startPage": 13, "pages": [{"index": 0, "caption": "Rapid", "items": [...]}, ...],
//  "controls": [{"name", "kind", "min", "max", "start", "group", "spinMax",
//                "maxFollows", "page"}, ...]}
// where "page" is the index of the generator page whose own control it is, or -1
// for the controls of the attribute pages. A page's "items" are its widgets in the
// window's order (engine/generators/page_layouts.h): {"kind", "name", "text",
// "captionLabel", "inside", "items"}, the last four only where the widget has them.
std::string DescribePagesAndControls();

// The caption slider `slider` of page `page` writes at `position` (SliderCaption);
// empty when it writes none.
std::string SliderCaptionText(int page, std::string_view slider, int position);

}  // namespace kalido
