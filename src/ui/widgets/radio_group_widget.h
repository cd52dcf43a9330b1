#pragma once
#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace kalido {

// A captioned group of radio buttons read as one ItemIndex (-1: none checked),
// laid out in `columns` columns. `clicked` fires on every click on an item.
class RadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent);
  int itemIndex() const { return buttons_.checkedId(); }
  void setItemIndex(int index);  // emits itemIndexChanged only
  QAbstractButton* item(int index) const { return buttons_.button(index); }

 signals:
  void clicked();
  // The checked item changed, by a click or from code; comes before `clicked`.
  void itemIndexChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QButtonGroup buttons_;
  int columns_;
};

}  // namespace kalido
