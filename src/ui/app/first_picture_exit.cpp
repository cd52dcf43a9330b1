/*
 * Waits for the square's first paint event, then encodes its pixels from the event loop, writes
 * them to the file and ends the program with the outcome as exit status.
 */
#include "ui/app/first_picture_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <cstdio>

#include "engine/drawing/png_writer.h"
#include "ui/app/main_window.h"
#include "ui/widgets/square_view_widget.h"

namespace kalido {

FirstPictureExit::FirstPictureExit(TForm1& form, QString path)
    : QObject(&form), form_(form), path_(std::move(path)) {
  form_.Image1->installEventFilter(this);
}

bool FirstPictureExit::eventFilter(QObject*, QEvent* event) {
  // The square's first paint shows the first picture; the file is written after the
  // paint has finished, from the event loop.
  if (event->type() == QEvent::Paint && !done_) {
    // Set before the timer fires, so that another paint in between queues no second write.
    done_ = true;
    QTimer::singleShot(0, this, [this] { WriteAndQuit(); });
  }
  return false;
}

void FirstPictureExit::WriteAndQuit() {
  const std::vector<std::uint8_t> png = WritePng(form_.squarePixels());
  QFile file(path_);
  // An empty encoding fails before the file is opened, so an existing file is not truncated; flush
  // brings out errors that buffering held back.
  const bool written =
      !png.empty() && file.open(QIODevice::WriteOnly) &&
      file.write(reinterpret_cast<const char*>(png.data()), static_cast<qint64>(png.size())) ==
          static_cast<qint64>(png.size()) &&
      file.flush();
  if (!written)
    std::fprintf(stderr, "kalido: cannot write the first picture to %s\n", qPrintable(path_));
  QCoreApplication::exit(written ? 0 : 1);
}

}  // namespace kalido
