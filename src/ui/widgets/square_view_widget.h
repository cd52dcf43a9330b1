#pragma once
#include <QImage>
#include <QLine>
#include <QList>
#include <QWidget>

namespace kalido {

// Shows a 440 x 440 picture at its natural size (Image1, Image2, Image3). It takes
// no mouse input unless `acceptsMouse`, so that Image3 covers the control points.
class SquareView : public QWidget {
  Q_OBJECT
 public:
  SquareView(const char* name, bool acceptsMouse, QWidget* parent);
  // Shares `image` (no copy); call update() after its pixels change.
  void setImage(const QImage& image);
  // Shows `*image` itself, which outlives the view; call update() after it changes.
  // A picture with a device pixel ratio above 1 fills the view at that density.
  void showImage(const QImage* image);
  const QImage& image() const { return source_ ? *source_ : image_; }
  // Red lines one pixel wide painted over the picture at the screen's density,
  // between the centres of the given pixels; empty for none.
  void setGuideLines(const QList<QLine>& lines);

 signals:
  // A view showing a picture by reference is being painted at a density for which
  // the picture has not the right number of device pixels per pixel, or at another
  // density than the last time. Emitted before painting: a direct receiver makes
  // the picture again for this paint.
  void densityChanged(int scale);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage image_;
  const QImage* source_ = nullptr;
  qreal paintedRatio_ = 0;  // the density of the last paint; 0 before the first
  QList<QLine> guideLines_;
};

// The frame Shape1: a red rectangle outline with a clear brush, no mouse input.
class MaskFrame : public QWidget {
  Q_OBJECT
 public:
  explicit MaskFrame(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The sunken frame Bevel1 around the drawing square.
class Bevel : public QWidget {
  Q_OBJECT
 public:
  explicit Bevel(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kalido
