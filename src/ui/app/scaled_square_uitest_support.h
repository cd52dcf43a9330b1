#pragma once
// Shared by the window tests of the square at a screen's density.
#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSlider>
#include <QStringList>
#include <QTest>

#include "ui/app/main_window.h"
#include "ui/widgets/page_control_widget.h"

namespace kalido {

// kalido-render's PNG for `args`, or a null image when it fails.
inline QImage RenderPng(const QStringList& args) {
  QProcess render;
  render.start(KALIDO_RENDER_PATH, args);
  if (!render.waitForFinished(60000) || render.exitCode() != 0) return {};
  return QImage::fromData(render.readAllStandardOutput(), "PNG")
      .convertToFormat(QImage::Format_RGB32);
}

inline bool IsRed(QRgb p) { return p == qRgb(255, 0, 0); }

// Pixels of the square `shown` unlike `expected`, outside the copy button (window
// 424,426, 24 x 24), both at `k` device pixels per pixel; -1 when their sizes differ.
inline int DifferingOutsideButton(const QImage& shown, const QImage& expected, int k) {
  if (shown.size() != expected.size()) return -1;
  const QRect button(k * (424 - 16), k * (426 - 16), 24 * k, 24 * k);
  int differing = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (!button.contains(x, y) && shown.pixel(x, y) != expected.pixel(x, y)) ++differing;
  return differing;
}

// Shows the window on Rays 2 with guide line 1 (from the parked Point1 at 208,208
// up to Point3 at 208,88); false when the window is not shown.
[[nodiscard]] inline bool ShowRays2WithGuideLine(TForm1& form) {
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return false;
  form.findChild<QSlider*>("Rays2_1")->setValue(1);
  form.PageControl1->setCurrentIndex(3);
  QCoreApplication::processEvents();
  return true;
}

}  // namespace kalido
