#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/controls/control_reader.h"
#include "engine/controls/control_state.h"

namespace kalido {

// Control settings as NAME, VALUE texts in the order they are applied.
using ControlSettings = std::vector<std::pair<std::string, std::string>>;

// Control values held without widgets, starting from the values after start-up:
// the one place a drawing's controls are kept. The renderer sets them from texts;
// the window's widgets push every change of theirs as it happens (typed setters).
// Setting follows what the control itself would do: a slider clamps into its range
// and a slider that leads another's maximum carries it; a radio button set from a
// text unchecks the rest of its group. Naming a control that is not in the control
// table throws UnknownControl.
class ControlValues final : public ControlReader {
 public:
  ControlValues();

  enum class SetResult { Ok, UnknownName, BadValue };
  // Parses `text` for the control's kind (renderer syntax) and applies it.
  SetResult Set(std::string_view name, std::string_view text);

  // What a control shows now, as its widget reports it. A radio button reports only
  // its own mark (its group's widgets report theirs). `text` is what a spin box or
  // combo box shows; empty means the standard form of the value.
  void SetPosition(std::string_view slider, int position);
  void SetChecked(std::string_view checkBoxOrRadio, bool checked);
  void SetItemIndex(std::string_view radioGroupOrCombo, int index, std::string_view text = {});
  void SetSpinValue(std::string_view spinBox, Real value, std::string_view text = {});

  int Position(std::string_view slider) const override;
  bool Checked(std::string_view name) const override;
  int ItemIndex(std::string_view name) const override;
  Real Value(std::string_view spinBox) const override;
  int SliderMax(std::string_view slider) const;

  // Every value and text, in the control table's order.
  const ControlState& state() const { return state_; }
  void SetState(ControlState state);

 private:
  Real Get(std::string_view name) const;
  // Clamps `position` into the slider's range and carries a follower's position.
  void PutPosition(std::size_t index, long long position);
  ControlState state_;
};

}  // namespace kalido
