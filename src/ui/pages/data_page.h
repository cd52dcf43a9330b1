#pragma once
#include <QWidget>
#include <span>

#include "engine/generators/page_layouts.h"
#include "ui/pages/page_host.h"

namespace kalido {

// A generator page built from its items (engine/generators/page_layouts.h): each
// control from the control table, each handler a caption (where the item has one)
// and a redraw. Step buttons and combo boxes need a page written by hand.
class DataPage : public QWidget {
  Q_OBJECT
 public:
  DataPage(PageHost& host, std::span<const PageItem> items);

 private:
  PageHost& host_;
};

}  // namespace kalido
