#pragma once
#include <QRect>
#include <QWidget>
#include <span>

#include "ui/pages/page_host.h"

namespace kalido {

// One widget of a page that is plain data, in the order the page creates it (which
// is also its stacking and focus order). Every value-carrying item redraws when it
// changes; a slider with a caption label first writes its caption.
struct PageItem {
  enum class Kind { Label, WrappedLabel, Slider, CheckBox, RadioButton, RadioGroup };
  Kind kind;
  const char* name;
  QRect place;
  const char* text = nullptr;  // label, check box and radio button text, group caption
  // Sliders.
  int tickInterval = 0;
  int pageStep = 10;
  int lineStep = 1;
  const char* captionLabel = nullptr;   // the label a move rewrites...
  const char* captionFormat = nullptr;  // ...with this text, %1 the position
  // Radio groups.
  std::span<const char* const> items = {};
  int columns = 1;
};

constexpr PageItem Label(const char* name, const char* text, QRect place) {
  return {PageItem::Kind::Label, name, place, text};
}
constexpr PageItem WrappedLabel(const char* name, const char* text, QRect place) {
  return {PageItem::Kind::WrappedLabel, name, place, text};
}
// A slider that only redraws.
constexpr PageItem Slider(const char* name, QRect place, int tickInterval, int pageStep) {
  return {PageItem::Kind::Slider, name, place, nullptr, tickInterval, pageStep};
}
// A slider that writes `format` (%1: its position) into `label`, then redraws.
constexpr PageItem CaptionSlider(const char* name, QRect place, int tickInterval, int pageStep,
                                 const char* label, const char* format) {
  return {PageItem::Kind::Slider, name, place, nullptr, tickInterval, pageStep, 1, label, format};
}
constexpr PageItem CheckBox(const char* name, const char* text, QRect place) {
  return {PageItem::Kind::CheckBox, name, place, text};
}
// Redraws once per change: only the button that becomes checked reports.
constexpr PageItem RadioButton(const char* name, const char* text, QRect place) {
  return {PageItem::Kind::RadioButton, name, place, text};
}
constexpr PageItem RadioGroupItem(const char* name, const char* caption,
                                  std::span<const char* const> items, int columns, QRect place) {
  PageItem item{PageItem::Kind::RadioGroup, name, place, caption};
  item.items = items;
  item.columns = columns;
  return item;
}

// A generator page built from its items: each control from the control table, each
// handler a caption (where the item has one) and a redraw.
class DataPage : public QWidget {
  Q_OBJECT
 public:
  DataPage(PageHost& host, std::span<const PageItem> items);

 private:
  PageHost& host_;
};

}  // namespace kalido
