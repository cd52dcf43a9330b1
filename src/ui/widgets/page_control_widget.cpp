#include "ui/widgets/page_control_widget.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyleOptionFocusRect>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <algorithm>
#include <limits>
#include <numeric>

namespace kalido {

namespace {

// Room beside the caption: 6 pixels on each side, the compact spacing of classic
// multi-row tabs. The style's own, wider tab spacing would need a fourth row for the
// fourteen generator captions in the 305-pixel page control.
constexpr int kTabPadding = 12;

}  // namespace

PageControl::PageControl(QWidget* parent) : QWidget(parent), stack_(new QStackedWidget(this)) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);  // for the hover look of the tabs
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  WrapTabs();
}

int PageControl::addPage(QWidget* page, const QString& caption) {
  if (page == nullptr) return -1;
  for (const Tab& tab : tabs_) {
    if (tab.page == page) return -1;
  }
  Tab tab;
  tab.caption = caption;
  tab.page = page;
  tabs_.push_back(tab);
  stack_->addWidget(page);
  WrapTabs();
  const int index = count() - 1;
  if (current_ < 0) Select(index);
  return index;
}

void PageControl::setCurrentIndex(int index) { Select(index); }

QWidget* PageControl::page(int index) const {
  return index >= 0 && index < count() ? tabs_[index].page.data() : nullptr;
}

QString PageControl::tabText(int index) const {
  return index >= 0 && index < count() ? tabs_[index].caption : QString();
}

QRect PageControl::tabRect(int index) const {
  EnsureLaidOut();
  return index >= 0 && index < count() ? tabs_[index].rect : QRect();
}

int PageControl::rowCount() const {
  EnsureLaidOut();
  return rowCount_;
}

QRect PageControl::pageArea() const {
  EnsureLaidOut();
  return pageArea_;
}

void PageControl::EnsureLaidOut() const {
  if (size() != laidOutSize_) const_cast<PageControl*>(this)->WrapTabs();
}

void PageControl::Select(int index) {
  if (index < 0 || index >= count() || index == current_) return;
  current_ = index;
  if (QWidget* shown = tabs_[index].page) stack_->setCurrentWidget(shown);
  PlaceRows();
  emit currentChanged(index);
}

void PageControl::WrapTabs() {
  const QFontMetrics metrics = fontMetrics();
  const int verticalSpace = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, this);
  laidOutSize_ = size();
  const int available = std::max(width(), 1);

  // Sizes as the style gives them for a caption plus padding; a tab never gets wider
  // than the control.
  tabHeight_ = 0;
  for (Tab& tab : tabs_) {
    QStyleOptionTab option;
    option.initFrom(this);
    option.shape = QTabBar::RoundedNorth;
    option.text = tab.caption;
    const QSize contents(metrics.size(Qt::TextShowMnemonic, tab.caption).width() + kTabPadding,
                         metrics.height() + verticalSpace);
    const QSize size = style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, this);
    tab.naturalWidth = std::min(size.width(), available);
    tabHeight_ = std::max(tabHeight_, size.height());
  }

  // Fill rows left to right; a tab that does not fit starts the next row.
  int row = 0;
  int used = 0;
  for (Tab& tab : tabs_) {
    if (used > 0 && used + tab.naturalWidth > available) {
      ++row;
      used = 0;
    }
    tab.row = row;
    used += tab.naturalWidth;
  }
  rowCount_ = tabs_.empty() ? 0 : row + 1;
  FitRowsToPages(metrics.height() + 4);

  // Several rows are stretched to the full width, the spare pixels shared out from the
  // left, so the rows line up at both ends; a single row keeps its natural widths.
  for (std::size_t first = 0; first < tabs_.size();) {
    std::size_t end = first;
    int rowWidth = 0;
    while (end < tabs_.size() && tabs_[end].row == tabs_[first].row) {
      rowWidth += tabs_[end].naturalWidth;
      ++end;
    }
    const int n = static_cast<int>(end - first);
    const int spare = rowCount_ > 1 ? std::max(available - rowWidth, 0) : 0;
    int x = 0;
    for (int k = 0; k < n; ++k) {
      Tab& tab = tabs_[first + k];
      const int w = tab.naturalWidth + spare / n + (k < spare % n ? 1 : 0);
      tab.rect = QRect(x, 0, w, tabHeight_);
      x += w;
    }
    first = end;
  }
  PlaceRows();
}

int PageControl::PagesNeedHeight() const {
  int needed = 0;
  for (const Tab& tab : tabs_) {
    if (!tab.page) continue;
    int top = std::numeric_limits<int>::max();
    int bottom = 0;
    for (const QWidget* child : tab.page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      top = std::min(top, child->y());
      bottom = std::max(bottom, child->geometry().bottom() + 1);
    }
    if (bottom > 0) needed = std::max(needed, bottom + std::max(top, 0));
  }
  return needed;
}

int PageControl::PageAreaHeightFor(int barHeight) const {
  QStyleOptionTabWidgetFrame option;
  InitFrameOption(&option, barHeight, QRect());
  return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).height();
}

void PageControl::FitRowsToPages(int lowestTabHeight) {
  if (rowCount_ == 0) return;
  const int deficit = PagesNeedHeight() - PageAreaHeightFor(rowCount_ * tabHeight_);
  if (deficit <= 0) return;
  const int lower = (deficit + rowCount_ - 1) / rowCount_;
  tabHeight_ = std::max(tabHeight_ - lower, std::min(tabHeight_, lowestTabHeight));
}

void PageControl::PlaceRows() {
  const int selectedRow = current_ >= 0 ? tabs_[current_].row : 0;
  const int barHeight = rowCount_ * tabHeight_;
  for (Tab& tab : tabs_) {
    // Level 0 is the row next to the page; the rows after the selected one follow
    // upwards, wrapping round to the first row.
    const int level = (tab.row - selectedRow + rowCount_) % rowCount_;
    tab.rect.moveTop(barHeight - (level + 1) * tabHeight_);
  }

  QStyleOptionTabWidgetFrame option;
  InitFrameOption(&option, barHeight, tabRect(current_));
  pageArea_ = style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
  // Rows taller than the control leave no room: an empty area rather than a reversed one.
  pageArea_ = pageArea_.isValid() ? pageArea_.intersected(rect()) : QRect();
  stack_->setGeometry(pageArea_);
  update();
}

int PageControl::TabAt(const QPoint& pos) const {
  EnsureLaidOut();
  for (int i = 0; i < count(); ++i) {
    if (tabs_[i].rect.contains(pos)) return i;
  }
  return -1;
}

void PageControl::InitFrameOption(QStyleOptionTabWidgetFrame* option, int barHeight,
                                  QRect selectedTab) const {
  option->initFrom(this);
  option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  option->midLineWidth = 0;
  option->shape = QTabBar::RoundedNorth;
  option->tabBarSize = QSize(width(), barHeight);
  option->tabBarRect = QRect(QPoint(0, 0), option->tabBarSize);
  option->selectedTabRect = selectedTab;
}

void PageControl::InitTabOption(QStyleOptionTab* option, int index) const {
  const Tab& tab = tabs_[index];
  option->initFrom(this);
  option->state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
  option->shape = QTabBar::RoundedNorth;
  option->features = QStyleOptionTab::HasFrame;  // tabs on a framed page, as in a tab widget
  option->rect = tab.rect;
  option->tabIndex = index;
  option->text = tab.caption;
  const int room = tab.rect.width() - kTabPadding;
  if (fontMetrics().horizontalAdvance(tab.caption) > room) {
    option->text = fontMetrics().elidedText(tab.caption, Qt::ElideRight, room);
  }

  const bool first = index == 0 || tabs_[index - 1].row != tab.row;
  const bool last = index + 1 == count() || tabs_[index + 1].row != tab.row;
  option->position = first && last ? QStyleOptionTab::OnlyOneTab
                     : first       ? QStyleOptionTab::Beginning
                     : last        ? QStyleOptionTab::End
                                   : QStyleOptionTab::Middle;
  if (!first && index - 1 == current_) {
    option->selectedPosition = QStyleOptionTab::PreviousIsSelected;
  } else if (!last && index + 1 == current_) {
    option->selectedPosition = QStyleOptionTab::NextIsSelected;
  } else {
    option->selectedPosition = QStyleOptionTab::NotAdjacent;
  }

  if (index == current_) {
    option->state |= QStyle::State_Selected;
    if (hasFocus()) option->state |= QStyle::State_HasFocus;
  }
  if (index == hovered_) option->state |= QStyle::State_MouseOver;
}

void PageControl::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionTabWidgetFrame frame;
  InitFrameOption(&frame, rowCount_ * tabHeight_, tabRect(current_));
  frame.rect = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &frame, this);
  painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);

  // The tabs stay inside their rows, as on a tab bar of their own: some styles paint
  // the selected tab's join with the page by a fill that runs on downwards.
  painter.setClipRect(QRect(0, 0, width(), rowCount_ * tabHeight_));
  // Rows farthest from the page first, so that nearer rows and at last the selected
  // tab are painted over them.
  std::vector<int> order(tabs_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [this](int a, int b) { return tabs_[a].rect.top() < tabs_[b].rect.top(); });
  for (int index : order) {
    if (index != current_) PaintTab(painter, index);
  }
  if (current_ >= 0) PaintTab(painter, current_);
}

void PageControl::PaintTab(QStylePainter& painter, int index) const {
  QStyleOptionTab option;
  InitTabOption(&option, index);
  const bool focused = option.state & QStyle::State_HasFocus;
  option.state &= ~QStyle::State_HasFocus;
  painter.drawControl(QStyle::CE_TabBarTabShape, option);

  // Styles keep the caption their own, wider tab spacing away from the edges; the
  // label's box is widened so that the caption gets the whole tab less kTabPadding.
  const QRect text = style()->subElementRect(QStyle::SE_TabBarTabText, &option, this);
  const int half = kTabPadding / 2;
  QStyleOptionTab label = option;
  label.rect.adjust(-std::max(text.left() - option.rect.left() - half, 0), 0,
                    std::max(option.rect.right() - text.right() - half, 0), 0);
  painter.drawControl(QStyle::CE_TabBarTabLabel, label);

  if (focused) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.rect = option.rect.adjusted(3, 3, -3, -3);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

void PageControl::resizeEvent(QResizeEvent*) { WrapTabs(); }

void PageControl::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) WrapTabs();
  QWidget::changeEvent(event);
}

void PageControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  // Like classic tabs, a page is selected as the button goes down.
  Select(TabAt(event->position().toPoint()));
}

void PageControl::mouseMoveEvent(QMouseEvent* event) {
  const int hovered = TabAt(event->position().toPoint());
  if (hovered != hovered_) {
    hovered_ = hovered;
    update();
  }
  QWidget::mouseMoveEvent(event);
}

void PageControl::leaveEvent(QEvent* event) {
  if (hovered_ != -1) {
    hovered_ = -1;
    update();
  }
  QWidget::leaveEvent(event);
}

void PageControl::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const int key = event->key();
  if (count() > 0 && ctrl && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
    // Ctrl+Tab and Ctrl+Shift+Tab cycle through the pages from anywhere inside.
    const int step = (key == Qt::Key_Backtab || shift) ? count() - 1 : 1;
    Select((current_ + step) % count());
    return;
  }
  // The arrows only move between tabs while the tabs themselves have the focus, so
  // that an arrow a page's control leaves alone does not switch pages.
  if (!ctrl && hasFocus() && (key == Qt::Key_Left || key == Qt::Key_Right)) {
    Select(current_ + (key == Qt::Key_Left ? -1 : 1));
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace kalido
