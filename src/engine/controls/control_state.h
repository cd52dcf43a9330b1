#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/controls/control_reader.h"

namespace kalido {

// Every control's value, in the order of AllControls(), and the text of the boxes
// whose text is more than their value (spin boxes, the combo box); an empty text
// means "the standard form of the value".
struct ControlState {
  std::vector<Real> values;
  std::vector<std::string> texts;

  // The values `controls` answers, texts left empty.
  static ControlState Read(const ControlReader& controls);
  // The start-up values.
  static ControlState StartUp();
  std::size_t MemoryBytes() const;
  friend bool operator==(const ControlState&, const ControlState&) = default;
};

// Where a control sits in AllControls() and so in a ControlState; a name that is not
// in the table throws UnknownControl.
std::size_t ControlIndex(std::string_view name);

// Answers a generator's questions from a ControlState.
class SnapshotControls final : public ControlReader {
 public:
  explicit SnapshotControls(const ControlState& state) : state_(state) {}
  int Position(std::string_view slider) const override;
  bool Checked(std::string_view name) const override;
  int ItemIndex(std::string_view name) const override;
  Real Value(std::string_view spinBox) const override;

 private:
  Real Get(std::string_view name) const;
  const ControlState& state_;
};

}  // namespace kalido
