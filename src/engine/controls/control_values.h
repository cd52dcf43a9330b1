#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/controls/control_reader.h"

namespace kalido {

// Control settings as NAME, VALUE texts in the order they are applied.
using ControlSettings = std::vector<std::pair<std::string, std::string>>;

// Control values held without widgets, starting from the values after start-up.
// Setting follows what the control itself would do: a slider clamps into its range,
// a radio button unchecks the rest of its group, a slider that leads another's
// maximum carries it. Reading a name that is not in the control table throws
// UnknownControl.
class ControlValues final : public ControlReader {
 public:
  ControlValues();

  enum class SetResult { Ok, UnknownName, BadValue };
  // Parses `text` for the control's kind (renderer syntax) and applies it.
  SetResult Set(std::string_view name, std::string_view text);

  int Position(std::string_view slider) const override;
  bool Checked(std::string_view name) const override;
  int ItemIndex(std::string_view name) const override;
  Real Value(std::string_view spinBox) const override;
  int SliderMax(std::string_view slider) const;

 private:
  Real Get(std::string_view name) const;
  std::map<std::string, Real, std::less<>> values_;
};

}  // namespace kalido
