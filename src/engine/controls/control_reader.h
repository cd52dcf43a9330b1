#pragma once
#include <string_view>

#include "engine/base/real.h"

namespace kalido {

// What a generator may ask of the window's controls, by control name. The window
// answers from its widgets, the headless renderer from its own table of values.
class ControlReader {
 public:
  virtual ~ControlReader() = default;
  virtual int Position(std::string_view slider) const = 0;
  virtual bool Checked(std::string_view checkBoxOrRadio) const = 0;
  virtual int ItemIndex(std::string_view radioGroupOrCombo) const = 0;  // -1: none
  virtual Real Value(std::string_view spinBox) const = 0;
};

}  // namespace kalido
