#pragma once
#include <span>
#include <stdexcept>
#include <string_view>

#include "engine/base/real.h"

namespace kalido {

enum class ControlKind { Slider, CheckBox, RadioButton, RadioGroup, ComboBox, SpinBox };

// One control of the window whose value a generator reads: its name, kind, range
// and value after start-up. The window builds its controls from these entries and
// the headless renderer keeps its state in them, so ranges live in one place.
struct ControlDef {
  std::string_view name;
  ControlKind kind;
  int min = 0;                  // slider: Min; radio group / combo: 0
  int max = 0;                  // slider: Max; radio group / combo: number of items - 1
  Real start = 0;               // position, 0/1, item index or spin value after start-up
  std::string_view group = {};  // radio buttons: the group they exclude each other in
  Real spinMax = 0;             // spin boxes: MaxValue (MinValue is 0)
  // Spin boxes: their place in the order the window's show step gives them their
  // start values (each one a change event and a redraw).
  int showOrder = 0;
  // A slider whose Max follows another slider's position: that slider's name. `max`
  // is then the leader's start position.
  std::string_view maxFollows = {};
};

// Every value-carrying control, attribute pages included.
std::span<const ControlDef> AllControls();

// The entry for a name a user gives (the renderer's --set, a recipe): null when unknown.
const ControlDef* FindControl(std::string_view name);

// Thrown for a control name the program writes that is not in the table.
class UnknownControl : public std::logic_error {
 public:
  explicit UnknownControl(std::string_view name);
};

// The entry for a name written in the program. A name that is not in the table is a
// programming error and throws UnknownControl, in every build type.
const ControlDef& ControlNamed(std::string_view name);

// The slider whose Max follows `leader`'s position, or null.
const ControlDef* MaxFollowerOf(std::string_view leader);

}  // namespace kalido
