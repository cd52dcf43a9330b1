/*
 * Renders the control table as tab-separated text, one line per entry in table order, with the
 * range fields chosen by the entry's kind, then adds four fixed lines for the control points,
 * which have no table entry.
 */
#include "engine/controls/control_listing.h"

#include <sstream>

#include "engine/controls/control_table.h"

namespace kalido {
namespace {

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Slider:
      return "slider";
    case ControlKind::CheckBox:
      return "check box";
    case ControlKind::RadioButton:
      return "radio button";
    case ControlKind::RadioGroup:
      return "radio group";
    case ControlKind::ComboBox:
      return "combo box";
    case ControlKind::SpinBox:
      return "spin box";
  }
  return "";
}

}  // namespace

std::string ListControls() {
  std::ostringstream out;
  for (const ControlDef& d : AllControls()) {
    out << d.name << "\t" << KindName(d.kind);
    // A slider whose maximum follows another prints the leader's start position here: OC_TB3 shows
    // 0..50, whatever position the leader holds later.
    if (d.kind == ControlKind::Slider) out << "\t" << d.min << ".." << d.max;
    if (d.kind == ControlKind::RadioGroup || d.kind == ControlKind::ComboBox)
      out << "\titems 0.." << d.max;
    if (d.kind == ControlKind::SpinBox) out << "\t0.." << static_cast<double>(d.spinMax);
    if (d.kind == ControlKind::RadioButton) out << "\tgroup " << d.group;
    out << "\tstart " << static_cast<double>(d.start) << "\n";
  }
  for (int n = 1; n <= 4; ++n) out << "Point" << n << "\tcontrol point\tLEFT,TOP\n";
  return out.str();
}

}  // namespace kalido
