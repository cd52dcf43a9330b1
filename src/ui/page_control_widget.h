/*
 * A tabbed container that reads its count, current index and pages from the stack but captions and
 * tab rectangles from the tab bar, so both must hold the same entries in the same order.
 */
#pragma once
#include <QStackedWidget>
#include <QTabBar>
#include <QWidget>

namespace kalido {

// Temporary single-row stand-in; replaced by the multi-row page control.
class PageControl : public QWidget {
  Q_OBJECT
 public:
  explicit PageControl(QWidget* parent = nullptr);
  int addPage(QWidget* page, const QString& caption);
  int count() const { return stack_->count(); }
  int currentIndex() const { return stack_->currentIndex(); }
  void setCurrentIndex(int index);
  QWidget* page(int index) const { return stack_->widget(index); }
  QString tabText(int index) const { return tabs_->tabText(index); }
  // Shifted from the tab bar's coordinates into those of this widget.
  QRect tabRect(int index) const { return tabs_->tabRect(index).translated(tabs_->pos()); }

 signals:
  void currentChanged(int index);

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  QTabBar* tabs_;
  QStackedWidget* stack_;
};

}  // namespace kalido
