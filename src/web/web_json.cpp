/*
 * Writes the page and control tables as JSON text, piece by piece into a string stream, and looks
 * up slider captions. Names and captions from the tables go through JsonString for escaping, while
 * the kind words are fixed here and written as they stand. DescribePagesAndControls lists the
 * pages first, each with its widgets from WriteLayout, then the controls, each tied to a page by
 * OwningPage.
 */
#include "web/web_json.h"

#include <cstdio>
#include <sstream>

#include "engine/base/decimal.h"
#include "engine/controls/control_table.h"
#include "engine/generators/page_layouts.h"
#include "engine/generators/page_registry.h"
#include "engine/session/trig_argument_sweep.h"

namespace kalido {
namespace {

// These words are part of the JSON the page reads, so changing one changes that format. The empty
// string is reached just for a value outside the enumeration.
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
  // Pages are tried in index order, so if two pages had a matching prefix the lower index would
  // win.
  for (int page = 0; page < kGeneratorPageCount; ++page)
    for (std::string_view prefix : OwnControlPrefixes(page))
      if (name.starts_with(prefix)) return page;
  return -1;
}

// Kinds that are also controls use the same words as KindName, so a widget and its control agree
// in the JSON; keep the two switches in step.
const char* ItemKindName(PageItem::Kind kind) {
  using K = PageItem::Kind;
  switch (kind) {
    case K::Label:
      return "label";
    case K::WrappedLabel:
      return "wrappedlabel";
    case K::Slider:
      return "slider";
    case K::CheckBox:
      return "checkbox";
    case K::RadioButton:
      return "radio";
    case K::RadioGroup:
      return "radiogroup";
    case K::GroupBox:
      return "groupbox";
    case K::SpinBox:
      return "spin";
    case K::StepButton:
      return "stepbutton";
    case K::ComboBox:
      return "combo";
  }
  return "";
}

// A page's widgets in creation order, with the window's texts; a caption that follows
// a slider is asked of the engine (SliderCaptionText).
void WriteLayout(std::ostringstream& out, PageId page) {
  out << "[";
  bool first = true;
  for (const PageItem& item : PageItems(page)) {
    if (!first) out << ",";
    first = false;
    out << "{\"kind\":\"" << ItemKindName(item.kind) << "\",\"name\":" << JsonString(item.name);
    // An unset text, label or container leaves its key out altogether instead of writing null.
    if (item.text) out << ",\"text\":" << JsonString(item.text);
    if (item.captionLabel) out << ",\"captionLabel\":" << JsonString(item.captionLabel);
    if (item.inside) out << ",\"inside\":" << JsonString(item.inside);
    if (!item.items.empty()) {
      out << ",\"items\":[";
      for (std::size_t i = 0; i < item.items.size(); ++i)
        out << (i ? "," : "") << JsonString(item.items[i]);
      out << "]";
    }
    out << "}";
  }
  out << "]";
}

}  // namespace

std::string SliderCaptionText(int page, std::string_view slider, int position) {
  // The page comes in as a plain number, so it is checked before the cast to PageId.
  if (page < 0 || page >= kGeneratorPageCount) return {};
  // The kind is compared as well as the name, so another sort of widget with that name is passed
  // over.
  for (const PageItem& item : PageItems(static_cast<PageId>(page)))
    if (item.kind == PageItem::Kind::Slider && item.name == slider)
      return SliderCaption(item, position);
  return {};
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
    // character; as unsigned it is 195 and is copied unchanged.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      // The escape takes six characters and a terminating zero, so eight bytes are enough. A
      // newline (10) ends in 000a.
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
    // The comma depends on the index, not on a flag, so the page with index 0 has to come first in
    // GeneratorPages.
    if (PageIndex(page.id) > 0) out << ",";
    out << "{\"index\":" << PageIndex(page.id) << ",\"caption\":" << JsonString(page.caption)
        << ",\"items\":";
    WriteLayout(out, page.id);
    out << "}";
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
