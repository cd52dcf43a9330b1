/*
 * Takes snapshots of the controls and answers from them, storing one number per table entry at
 * that entry's index. Read asks a ControlReader about each entry with the question that fits its
 * kind, StartUp copies the table's start values, and SnapshotControls turns a name back into an
 * index to answer the same questions from a stored snapshot.
 */
#include "engine/controls/control_state.h"

#include "engine/controls/control_table.h"

namespace kalido {

ControlState ControlState::Read(const ControlReader& controls) {
  ControlState state;
  const auto all = AllControls();
  state.values.reserve(all.size());
  for (const ControlDef& d : all) {
    switch (d.kind) {
      case ControlKind::Slider:
        state.values.push_back(controls.Position(d.name));
        break;
      case ControlKind::CheckBox:
      case ControlKind::RadioButton:
        state.values.push_back(controls.Checked(d.name) ? 1 : 0);
        break;
      case ControlKind::RadioGroup:
      case ControlKind::ComboBox:
        state.values.push_back(controls.ItemIndex(d.name));
        break;
      case ControlKind::SpinBox:
        state.values.push_back(controls.Value(d.name));
        break;
    }
  }
  state.texts.resize(all.size());
  return state;
}

ControlState ControlState::StartUp() {
  ControlState state;
  for (const ControlDef& d : AllControls()) state.values.push_back(d.start);
  state.texts.resize(state.values.size());
  return state;
}

std::size_t ControlState::MemoryBytes() const {
  std::size_t bytes = values.capacity() * sizeof(Real);
  // Texts of up to 15 characters are taken to sit inside the string object itself; only longer
  // ones add their heap capacity.
  for (const std::string& t : texts)
    bytes += sizeof(std::string) + (t.size() > 15 ? t.capacity() : 0);
  return bytes;
}

std::size_t ControlIndex(std::string_view name) {
  // The subtraction is valid because ControlNamed returns a reference into the very array
  // AllControls spans.
  return static_cast<std::size_t>(&ControlNamed(name) - AllControls().data());
}

Real SnapshotControls::Get(std::string_view name) const {
  const ControlDef& d = ControlNamed(name);
  const auto index = static_cast<std::size_t>(&d - AllControls().data());
  // A snapshot shorter than the table answers with the start value for entries past its end.
  return index < state_.values.size() ? state_.values[index] : d.start;
}

int SnapshotControls::Position(std::string_view slider) const {
  return static_cast<int>(Get(slider));
}
bool SnapshotControls::Checked(std::string_view name) const { return Get(name) != 0; }
int SnapshotControls::ItemIndex(std::string_view name) const { return static_cast<int>(Get(name)); }
Real SnapshotControls::Value(std::string_view spinBox) const { return Get(spinBox); }

}  // namespace kalido
