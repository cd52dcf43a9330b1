#pragma once
#include <QLabel>
#include <QWidget>
#include <array>

namespace kalido {

// The status line SBar: three sunken panels, 150 and 100 pixels wide, the third
// taking the rest.
class StatusBar : public QWidget {
  Q_OBJECT
 public:
  explicit StatusBar(QWidget* parent);
  void setPanelText(int index, const QString& text) { panels_.at(index)->setText(text); }
  QString panelText(int index) const { return panels_.at(index)->text(); }
  QRect panelGeometry(int index) const { return panels_.at(index)->geometry(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::array<QLabel*, 3> panels_{};
};

}  // namespace kalido
