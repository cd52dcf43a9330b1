#pragma once
// Test support: a control reader that answers from a short table of names and
// values. Asking for a name that is not in the table fails the test, so a settings
// reader that reads a control it should not, or misses one, shows.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/controls/control_reader.h"

namespace kalido {

class NamedControls final : public ControlReader {
 public:
  // Positions, check marks (0/1), item indices and spin values alike.
  NamedControls(std::initializer_list<std::pair<std::string_view, Real>> values) {
    for (const auto& [name, value] : values) values_.emplace(std::string(name), value);
  }

  int Position(std::string_view slider) const override { return static_cast<int>(Get(slider)); }
  bool Checked(std::string_view name) const override { return Get(name) != 0; }
  int ItemIndex(std::string_view name) const override { return static_cast<int>(Get(name)); }
  Real Value(std::string_view spinBox) const override { return Get(spinBox); }

 private:
  Real Get(std::string_view name) const {
    const auto it = values_.find(name);
    if (it != values_.end()) return it->second;
    ADD_FAILURE() << "read the control " << name << ", which the test does not name";
    return -7;
  }
  std::map<std::string, Real, std::less<>> values_;
};

}  // namespace kalido
