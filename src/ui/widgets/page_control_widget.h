#pragma once
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

class QStackedWidget;
class QStyleOptionTab;
class QStylePainter;
class QStyleOptionTabWidgetFrame;

namespace kalido {

// A page control whose tabs wrap into as many rows as its width needs, so that every
// tab is visible at once. Tabs are laid out left to right, each as wide as its caption
// plus padding; when several rows are needed every row is stretched to the full width.
// The row that holds the selected tab always sits next to the page, the other rows
// keep their cyclic order above it. Tabs and frame are painted with the current
// style's tab elements; the pages are stacked in the area under the tab rows.
//
// The control is meant for a fixed size: sizeHint() is its current size. The tab
// rows are as high as the style draws them, or lower where the pages' own layout
// needs the room: every control then keeps its place on its page, unclipped.
class PageControl : public QWidget {
  Q_OBJECT

 public:
  explicit PageControl(QWidget* parent = nullptr);

  // Appends `page` with `caption` on its tab; the control takes ownership of the page.
  // The first page added becomes the current one (and raises currentChanged(0)).
  // Returns the new index, or -1 (nothing added) for a null page or one already added.
  int addPage(QWidget* page, const QString& caption);

  int count() const { return static_cast<int>(tabs_.size()); }
  // Index of the selected page, -1 while there is none.
  int currentIndex() const { return current_; }
  // Selects page `index`; an index outside 0..count()-1 is ignored. Raises
  // currentChanged only when the selection really changes, as a click does.
  void setCurrentIndex(int index);

  // The page and caption of tab `index`: nullptr / empty outside 0..count()-1.
  QWidget* page(int index) const;
  QString tabText(int index) const;
  // Where tab `index` lies, in widget coordinates; empty outside 0..count()-1.
  QRect tabRect(int index) const;
  // Number of tab rows at the current width and font.
  int rowCount() const;
  // The area where pages are shown, in widget coordinates.
  QRect pageArea() const;

  QSize sizeHint() const override { return size(); }

 signals:
  void currentChanged(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Tab {
    QString caption;
    QPointer<QWidget> page;
    int naturalWidth = 0;  // caption plus padding, before the row is stretched
    int row = 0;           // row in filling order, 0 = first tabs
    QRect rect;            // on screen, after the rows are placed
  };

  void Select(int index);
  // Splits the tabs into rows for the current width and font, then places them.
  void WrapTabs();
  // Puts the rows on screen so that the selected tab's row touches the page, and
  // fits the page area under them.
  void PlaceRows();
  // A hidden control gets its resize event only when shown; the queries lay the tabs
  // out for the present size themselves.
  void EnsureLaidOut() const;
  int TabAt(const QPoint& pos) const;
  void InitFrameOption(QStyleOptionTabWidgetFrame* option, int barHeight, QRect selectedTab) const;
  // The page height the pages' own layout needs: the lowest bottom edge of a
  // control on any page plus, below it, the gap that page leaves above its topmost
  // control.
  int PagesNeedHeight() const;
  int PageAreaHeightFor(int barHeight) const;
  // Lowers the tab rows, down to `lowestTabHeight`, as far as the page area needs
  // to hold the pages' layout; rows the pages leave room for keep the style's height.
  void FitRowsToPages(int lowestTabHeight);
  void InitTabOption(QStyleOptionTab* option, int index) const;
  void PaintTab(QStylePainter& painter, int index) const;

  QStackedWidget* stack_;
  std::vector<Tab> tabs_;
  int current_ = -1;
  int hovered_ = -1;
  int rowCount_ = 0;
  int tabHeight_ = 0;
  QSize laidOutSize_;
  QRect pageArea_;
};

}  // namespace kalido
