#include "ui/widgets/point_shape_widget.h"

#include <QMouseEvent>
#include <QPainter>

namespace kalido {

PointShapeWidget::PointShapeWidget(const char* name, int tag, QColor fill, QWidget* parent)
    : QWidget(parent), tag_(tag), fill_(fill) {
  setObjectName(name);
  resize(8, 8);
  // Moves arrive while a button is held; Qt holds the mouse for the pressed widget.
  setMouseTracking(false);
  // The right button drags the point; it opens no menu here nor in the window.
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void PointShapeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // In device pixels: on a high-density screen the outline stays one device pixel
  // wide, as the guide lines are.
  const qreal ratio = devicePixelRatioF();
  painter.scale(1 / ratio, 1 / ratio);
  const int w = qRound(width() * ratio), h = qRound(height() * ratio);
  painter.fillRect(0, 0, w, h, fill_);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, w - 1, h - 1);
}

void PointShapeWidget::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  emit mouseDown(this, e->button(), e->modifiers(), p.x(), p.y());
}

void PointShapeWidget::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  emit mouseMove(this, e->modifiers(), p.x(), p.y());
}

void PointShapeWidget::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  emit mouseUp(this, e->button(), e->modifiers(), p.x(), p.y());
}

}  // namespace kalido
