#pragma once
#include <QRect>
#include <QWidget>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/generators/page_layouts.h"

namespace kalido {

inline QRect PlaceOf(const PageItem& item) {
  return {item.place.left, item.place.top, item.place.width, item.place.height};
}

// The widget of a generator page's item (engine/generators/page_layouts.h) under
// `parent`, with its name, place, caption and steps; controls take range and start
// value from the control table. No signal is connected.
QWidget* MakeItemWidget(QWidget* parent, const PageItem& item);

// The widget of the item `name` of page `page`, as the class the page keeps it as.
template <class Widget>
Widget* MakePageWidget(QWidget* parent, PageId page, std::string_view name) {
  auto* widget = qobject_cast<Widget*>(MakeItemWidget(parent, PageItemNamed(page, name)));
  if (!widget) throw std::logic_error("page item " + std::string(name) + " is of another kind");
  return widget;
}

// Writes the caption `slider` (an item with a caption) shows at `position` into its
// label or group box.
void WriteSliderCaption(QWidget* captionWidget, const PageItem& slider, int position);

}  // namespace kalido
