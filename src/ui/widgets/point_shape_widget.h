#pragma once
#include <QColor>
#include <QWidget>

namespace kalido {

// A control point: an 8 x 8 square with a one-pixel black outline, filled with its
// colour. `tag()` is the point's number 1..4.
class PointShapeWidget : public QWidget {
  Q_OBJECT
 public:
  PointShapeWidget(const char* name, int tag, QColor fill, QWidget* parent);
  int tag() const { return tag_; }

 signals:
  void mouseDown(PointShapeWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                 int x, int y);
  void mouseMove(PointShapeWidget* sender, Qt::KeyboardModifiers shift, int x, int y);
  void mouseUp(PointShapeWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
               int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int tag_;
  QColor fill_;
};

}  // namespace kalido
