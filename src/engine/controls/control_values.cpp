#include "engine/controls/control_values.h"

#include <algorithm>
#include <charconv>

#include "engine/base/decimal.h"
#include "engine/controls/control_table.h"

namespace kalido {
namespace {

bool ParseInt(std::string_view text, long long& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

ControlValues::ControlValues() {
  for (const ControlDef& d : AllControls()) values_.emplace(std::string(d.name), d.start);
}

int ControlValues::SliderMax(std::string_view slider) const {
  const ControlDef& d = ControlNamed(slider);
  return d.maxFollows.empty() ? d.max : Position(d.maxFollows);
}

ControlValues::SetResult ControlValues::Set(std::string_view name, std::string_view text) {
  const ControlDef* d = FindControl(name);
  if (!d) return SetResult::UnknownName;
  long long n = 0;
  switch (d->kind) {
    case ControlKind::Slider: {
      if (!ParseInt(text, n)) return SetResult::BadValue;
      long long v = std::clamp<long long>(n, d->min, SliderMax(name));
      values_[std::string(d->name)] = static_cast<Real>(v);
      if (const ControlDef* follower = MaxFollowerOf(d->name)) {
        Real& position = values_.find(follower->name)->second;
        if (position > v) position = static_cast<Real>(v);
      }
      return SetResult::Ok;
    }
    case ControlKind::CheckBox:
      if (!ParseInt(text, n) || (n != 0 && n != 1)) return SetResult::BadValue;
      values_[std::string(name)] = static_cast<Real>(n);
      return SetResult::Ok;
    case ControlKind::RadioButton:
      if (text != "1") return SetResult::BadValue;
      for (const ControlDef& other : AllControls())
        if (other.kind == ControlKind::RadioButton && other.group == d->group)
          values_[std::string(other.name)] = 0;
      values_[std::string(name)] = 1;
      return SetResult::Ok;
    case ControlKind::RadioGroup:
    case ControlKind::ComboBox:
      if (!ParseInt(text, n) || n < -1 || n > d->max) return SetResult::BadValue;
      values_[std::string(name)] = static_cast<Real>(n);
      return SetResult::Ok;
    case ControlKind::SpinBox: {
      const auto v = ParseDecimal(text);
      if (!v) return SetResult::BadValue;
      values_[std::string(name)] = *v;
      return SetResult::Ok;
    }
  }
  return SetResult::BadValue;
}

Real ControlValues::Get(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end()) throw UnknownControl(name);
  return it->second;
}

int ControlValues::Position(std::string_view slider) const { return static_cast<int>(Get(slider)); }
bool ControlValues::Checked(std::string_view name) const { return Get(name) != 0; }
int ControlValues::ItemIndex(std::string_view name) const { return static_cast<int>(Get(name)); }
Real ControlValues::Value(std::string_view spinBox) const { return Get(spinBox); }

}  // namespace kalido
