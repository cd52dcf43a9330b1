#include "ui/widgets/square_view_widget.h"

#include "ui/widgets/square_display.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionFrame>

namespace kalido {

SquareView::SquareView(const char* name, bool acceptsMouse, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (!acceptsMouse) setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SquareView::setImage(const QImage& image) {
  image_ = image;
  source_ = nullptr;
  update();
}

void SquareView::showImage(const QImage* image) {
  source_ = image;
  update();
}

void SquareView::paintEvent(QPaintEvent* event) {
  // On a screen of another density (the window moved, or the screen changed) the
  // picture is made again before it is painted, so the first one there is sharp.
  // A move between a whole and a fractional density of the same scale (2 and 1.5)
  // changes how the guide lines are drawn, so any change of density is told.
  const int scale = SquareDisplay::ScaleFor(devicePixelRatioF());
  if (source_ && (scale != qRound(source_->devicePixelRatio()) ||
                  (paintedRatio_ != 0 && paintedRatio_ != devicePixelRatioF())))
    emit densityChanged(scale);
  paintedRatio_ = devicePixelRatioF();
  QPainter painter(this);
  const QImage& shown = image();
  const qreal ratio = shown.devicePixelRatio();
  // The picture covers the view as a rule; only what it leaves free is cleared.
  const QRect covered(QPoint(0, 0), (QSizeF(shown.size()) / ratio).toSize());
  const QRegion uncovered = QRegion(event->rect()) - covered;
  for (const QRect& r : uncovered) painter.fillRect(r, Qt::white);
  if (ratio == 1) {  // pictures of data (colour map, mask) and the plain square
    painter.drawImage(event->rect().topLeft(), shown, event->rect());
    return;
  }
  // A square drawn at the screen's density: one picture pixel per device pixel,
  // or, on a screen of fractional density, scaled down smoothly.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio != devicePixelRatioF());
  const QRectF target = QRectF(event->rect()) & QRectF(covered);
  const QRectF source(target.topLeft() * ratio, target.size() * ratio);
  painter.drawImage(target, shown, source);
  if (guideLines_.isEmpty()) return;
  // Aliased and pure red at the screen's own pixels: one pixel wide, as at 1x.
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPen pen(QColor(255, 0, 0));
  pen.setWidthF(1);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  const QPointF centre(0.5, 0.5);
  for (const QLine& line : guideLines_) painter.drawLine(line.p1() + centre, line.p2() + centre);
}

void SquareView::setGuideLines(const QList<QLine>& lines) {
  if (lines == guideLines_) return;
  guideLines_ = lines;
  update();
}

// The colour map swallows clicks so that the points under it cannot be grabbed.
void SquareView::mousePressEvent(QMouseEvent* event) { event->accept(); }

MaskFrame::MaskFrame(QWidget* parent) : QWidget(parent) {
  setObjectName("Shape1");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void MaskFrame::paintEvent(QPaintEvent*) {
  if (width() < 1 || height() < 1) return;
  QPainter painter(this);
  painter.setPen(QPen(Qt::red, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(0, 0, width() - 1, height() - 1);
}

Bevel::Bevel(QWidget* parent) : QWidget(parent) {
  setObjectName("Bevel1");
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  // Lowered frame: dark edge top-left, light edge bottom-right.
  painter.setPen(pal.color(QPalette::Dark));
  painter.drawLine(0, 0, width() - 1, 0);
  painter.drawLine(0, 0, 0, height() - 1);
  painter.setPen(pal.color(QPalette::Light));
  painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
  painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

}  // namespace kalido
