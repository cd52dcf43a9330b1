#include "web/web_json.h"

#include <cstdio>
#include <sstream>

#include "engine/base/decimal.h"
#include "engine/controls/control_table.h"
#include "engine/generators/page_registry.h"
#include "engine/session/trig_argument_sweep.h"

namespace kalido {
namespace {

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Slider:
      return "slider";
    case ControlKind::CheckBox:
      return "checkbox";
    case ControlKind::RadioButton:
      return "radio";
    case ControlKind::RadioGroup:
      return "radiogroup";
    case ControlKind::ComboBox:
      return "combo";
    case ControlKind::SpinBox:
      return "spin";
  }
  return "";
}

// The page that owns `name` by its name prefix, or -1.
int OwningPage(std::string_view name) {
  for (int page = 0; page < kGeneratorPageCount; ++page)
    for (std::string_view prefix : OwnControlPrefixes(page))
      if (name.starts_with(prefix)) return page;
  return -1;
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string DescribePagesAndControls() {
  std::ostringstream out;
  out << "{\"startPage\":" << PageIndex(kStartPage) << ",\"pages\":[";
  for (const GeneratorPage& page : GeneratorPages()) {
    if (PageIndex(page.id) > 0) out << ",";
    out << "{\"index\":" << PageIndex(page.id) << ",\"caption\":" << JsonString(page.caption)
        << "}";
  }
  out << "],\"controls\":[";
  bool first = true;
  for (const ControlDef& d : AllControls()) {
    if (!first) out << ",";
    first = false;
    // Numbers as the renderer's --set writes them, so the page can pass them on.
    out << "{\"name\":" << JsonString(d.name) << ",\"kind\":\"" << KindName(d.kind)
        << "\",\"min\":" << d.min << ",\"max\":" << d.max << ",\"start\":" << FormatDecimal(d.start)
        << ",\"group\":" << JsonString(d.group) << ",\"spinMax\":" << FormatDecimal(d.spinMax)
        << ",\"maxFollows\":" << JsonString(d.maxFollows) << ",\"page\":" << OwningPage(d.name)
        << "}";
  }
  out << "]}";
  return out.str();
}

}  // namespace kalido
