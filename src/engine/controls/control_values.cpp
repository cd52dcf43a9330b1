/*
 * Keeps the current value of each control in table order and changes it by two routes. Set takes
 * text and reports an unknown name or bad value through its result, while the typed setters throw
 * when the name is unknown or of another kind. Both routes move sliders through PutPosition, which
 * keeps a slider within its limits and pulls a dependent slider along. The getters read the same
 * state by index.
 */
#include "engine/controls/control_values.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/base/decimal.h"
#include "engine/controls/control_table.h"

namespace kalido {
namespace {

// Succeeds only if the whole text is one number: "12x" stops before the end, and an overflowing
// value sets ec. from_chars takes a leading minus but no plus sign or leading space.
bool ParseInt(std::string_view text, long long& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// The entry of `name`, which must be of one of the kinds given: a push from a widget
// of another kind is a programming error.
std::size_t IndexOfKind(std::string_view name, ControlKind a, ControlKind b) {
  const std::size_t index = ControlIndex(name);
  const ControlKind kind = AllControls()[index].kind;
  if (kind != a && kind != b)
    throw std::logic_error("control " + std::string(name) + " is of another kind");
  return index;
}

}  // namespace

ControlValues::ControlValues() : state_(ControlState::StartUp()) {}

void ControlValues::SetState(ControlState state) {
  // A state of an older table, with fewer controls, leaves the rest at their start.
  const auto all = AllControls();
  // Missing values are filled in by index: a state with 10 values keeps those and takes entries 10
  // onwards from the table. Surplus values and texts are cut off, so later indexing by table
  // position stays in bounds.
  for (std::size_t i = state.values.size(); i < all.size(); ++i)
    state.values.push_back(all[i].start);
  state.values.resize(all.size());
  state.texts.resize(all.size());
  state_ = std::move(state);
}

int ControlValues::SliderMax(std::string_view slider) const {
  const ControlDef& d = ControlNamed(slider);
  // A following slider's limit is its leader's position now, not the start position stored in max.
  return d.maxFollows.empty() ? d.max : Position(d.maxFollows);
}

void ControlValues::PutPosition(std::size_t index, long long position) {
  const ControlDef& d = AllControls()[index];
  // clamp needs the low bound not to exceed the high one; OC_TB3 meets this because its minimum is
  // 0 and its leader OC_TB2 cannot go below 10.
  const long long v = std::clamp<long long>(position, d.min, SliderMax(d.name));
  state_.values[index] = static_cast<Real>(v);
  if (const ControlDef* follower = MaxFollowerOf(d.name)) {
    Real& followerPosition = state_.values[ControlIndex(follower->name)];
    // Lowering the leader pulls the follower down: with OC_TB3 at 40, moving OC_TB2 from 50 to 30
    // sets both to 30. Raising the leader leaves the follower where it is.
    if (followerPosition > v) followerPosition = static_cast<Real>(v);
  }
}

ControlValues::SetResult ControlValues::Set(std::string_view name, std::string_view text) {
  const ControlDef* d = FindControl(name);
  if (!d) return SetResult::UnknownName;
  const auto index = static_cast<std::size_t>(d - AllControls().data());
  long long n = 0;
  switch (d->kind) {
    case ControlKind::Slider:
      if (!ParseInt(text, n)) return SetResult::BadValue;
      PutPosition(index, n);
      return SetResult::Ok;
    case ControlKind::CheckBox:
      if (!ParseInt(text, n) || (n != 0 && n != 1)) return SetResult::BadValue;
      state_.values[index] = static_cast<Real>(n);
      return SetResult::Ok;
    case ControlKind::RadioButton: {
      // Only "1" is accepted, since switching a button off would leave its group with none chosen.
      // The whole group is cleared first, then this button is set.
      if (text != "1") return SetResult::BadValue;
      const auto all = AllControls();
      for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].kind == ControlKind::RadioButton && all[i].group == d->group)
          state_.values[i] = 0;
      state_.values[index] = 1;
      return SetResult::Ok;
    }
    case ControlKind::RadioGroup:
    case ControlKind::ComboBox:
      if (!ParseInt(text, n) || n < -1 || n > d->max) return SetResult::BadValue;
      state_.values[index] = static_cast<Real>(n);
      return SetResult::Ok;
    case ControlKind::SpinBox: {
      const auto v = ParseDecimal(text);
      if (!v) return SetResult::BadValue;
      state_.values[index] = *v;
      return SetResult::Ok;
    }
  }
  return SetResult::BadValue;
}

void ControlValues::SetPosition(std::string_view slider, int position) {
  PutPosition(IndexOfKind(slider, ControlKind::Slider, ControlKind::Slider), position);
}

void ControlValues::SetChecked(std::string_view name, bool checked) {
  const std::size_t index = IndexOfKind(name, ControlKind::CheckBox, ControlKind::RadioButton);
  // Changes this entry alone. Unlike Set, it does not clear the other radio buttons of the group,
  // so the caller reports the one switched off as well.
  state_.values[index] = checked ? 1 : 0;
}

void ControlValues::SetItemIndex(std::string_view name, int index, std::string_view text) {
  const std::size_t i = IndexOfKind(name, ControlKind::RadioGroup, ControlKind::ComboBox);
  // An index out of range is clamped here, where Set refuses it: with two items, 5 becomes 1 and
  // -3 becomes -1.
  state_.values[i] = static_cast<Real>(std::clamp(index, -1, AllControls()[i].max));
  state_.texts[i] = text;
}

void ControlValues::SetSpinValue(std::string_view spinBox, Real value, std::string_view text) {
  const std::size_t i = IndexOfKind(spinBox, ControlKind::SpinBox, ControlKind::SpinBox);
  state_.values[i] = value;
  state_.texts[i] = text;
}

Real ControlValues::Get(std::string_view name) const { return state_.values[ControlIndex(name)]; }

int ControlValues::Position(std::string_view slider) const { return static_cast<int>(Get(slider)); }
bool ControlValues::Checked(std::string_view name) const { return Get(name) != 0; }
int ControlValues::ItemIndex(std::string_view name) const { return static_cast<int>(Get(name)); }
Real ControlValues::Value(std::string_view spinBox) const { return Get(spinBox); }

}  // namespace kalido
