#pragma once
#include <span>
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
};

// Every value-carrying control, attribute pages included.
std::span<const ControlDef> AllControls();
const ControlDef* FindControl(std::string_view name);

}  // namespace kalido
