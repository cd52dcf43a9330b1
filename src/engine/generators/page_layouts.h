#pragma once
#include <span>
#include <string>
#include <string_view>

#include "engine/generators/page_registry.h"

namespace kalido {

// A widget's place on its page (or in its group box), in window points.
struct PagePlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// One widget of a generator page, in the order the page creates it (which is also its
// stacking and focus order): its kind, name, place and caption. The window builds its
// pages from these rows and the browser page its captions, so both show the same
// texts. Every value-carrying item redraws when it changes; a slider with a caption
// first writes its caption (SliderCaption).
struct PageItem {
  enum class Kind {
    Label,
    WrappedLabel,
    Slider,
    CheckBox,
    RadioButton,
    RadioGroup,
    GroupBox,    // a frame with a caption around other items
    SpinBox,     // a decimal field
    StepButton,  // "+.01" / "-.01" beside a spin box
    ComboBox,    // an editable drop-down list
  };
  Kind kind;
  const char* name;
  PagePlace place;
  const char* text = nullptr;  // label, check box, radio and step button text, group caption
  // Sliders.
  int tickInterval = 0;
  int pageStep = 10;
  int lineStep = 1;
  const char* captionLabel = nullptr;   // the label or group box a move rewrites...
  const char* captionFormat = nullptr;  // ...with this text, %1 the position
  // Radio groups and combo boxes.
  std::span<const char* const> items = {};
  int columns = 1;
  // The group box the item sits in (its place is then inside the box), or null.
  const char* inside = nullptr;
  // Step buttons: which spin box of the page they step (1, 2, ...).
  int tag = 0;
};

constexpr PageItem Label(const char* name, const char* text, PagePlace place) {
  return {PageItem::Kind::Label, name, place, text};
}
constexpr PageItem WrappedLabel(const char* name, const char* text, PagePlace place) {
  return {PageItem::Kind::WrappedLabel, name, place, text};
}
// A slider that only redraws.
constexpr PageItem Slider(const char* name, PagePlace place, int tickInterval, int pageStep) {
  return {PageItem::Kind::Slider, name, place, nullptr, tickInterval, pageStep};
}
// A slider that writes `format` (%1: its position) into `label`, then redraws.
constexpr PageItem CaptionSlider(const char* name, PagePlace place, int tickInterval, int pageStep,
                                 const char* label, const char* format) {
  return {PageItem::Kind::Slider, name, place, nullptr, tickInterval, pageStep, 1, label, format};
}
constexpr PageItem CheckBox(const char* name, const char* text, PagePlace place) {
  return {PageItem::Kind::CheckBox, name, place, text};
}
// Redraws once per change: only the button that becomes checked reports.
constexpr PageItem RadioButton(const char* name, const char* text, PagePlace place) {
  return {PageItem::Kind::RadioButton, name, place, text};
}
constexpr PageItem RadioGroupItem(const char* name, const char* caption,
                                  std::span<const char* const> items, int columns,
                                  PagePlace place) {
  PageItem item{PageItem::Kind::RadioGroup, name, place, caption};
  item.items = items;
  item.columns = columns;
  return item;
}

// The widgets of generator page `id`, in creation order.
std::span<const PageItem> PageItems(PageId id);

// The item named `name` on page `id`. A name the page does not have is a programming
// error and throws std::logic_error.
const PageItem& PageItemNamed(PageId id, std::string_view name);

// The caption `slider` writes into its caption label at `position`: its format with
// %1 replaced by the position in decimal. Empty for a slider without one.
std::string SliderCaption(const PageItem& slider, int position);

}  // namespace kalido
