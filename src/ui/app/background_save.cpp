/*
 * Saves drawings one after another on a worker thread, keeping further requests in a queue. Add
 * starts a job when none is running; the worker encodes and writes the file, then posts JobDone to
 * the saver's thread, which joins it and starts the next job or goes idle. running_ is set exactly
 * while a job is under way, and the worker shares progress and result through that Job alone.
 */
#include "ui/app/background_save.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "engine/drawing/pixel_image.h"
#include "ui/app/save_places.h"

namespace kalido {

struct BackgroundSaver::Job {
  SaveRequest request;
  int tiles = 0;                  // of a PNG, k x k; 0 for the vector formats
  std::atomic<int> tilesDone{0};  // written by the worker's drawing threads
  QString error;                  // written by the worker before it reports, read after
};

QString CarryOutSave(const SaveRequest& request, const std::function<void()>& tileDone) {
  const QByteArray bytes =
      EncodeDrawing(request.drawing, request.format, request.recipe, request.pngScale, tileDone);
  const QString error = WriteFileAtomically(request.path, bytes);
  if (error.isEmpty()) return {};
  return SaveFailureMessage(request.path, StateOfFolder(QFileInfo(request.path).absolutePath()),
                            error);
}

QString SaveKindText(const SaveRequest& request) {
  switch (request.format) {
    case OutputFormat::Svg:
      return "SVG";
    case OutputFormat::Emf:
      return "EMF";
    case OutputFormat::Pdf:
      return "PDF";
    case OutputFormat::Png: {
      const int side = request.pngScale * kSquareSize;
      return QString("PNG %1 x %2").arg(side).arg(side);
    }
    case OutputFormat::Commands:
    case OutputFormat::PlotSvg:
      break;
  }
  return {};
}

BackgroundSaver::BackgroundSaver(QObject* parent) : QObject(parent) {
  progressTimer_.setInterval(kProgressMs);
  connect(&progressTimer_, &QTimer::timeout, this, [this] {
    if (running_) emit progress(ProgressText());
  });
}

// Blocks until the current save is done, since destroying a joinable thread would end the program,
// then writes the waiting requests on this thread. JobDone no longer runs for the current job, so
// the busy cursor is restored here.
BackgroundSaver::~BackgroundSaver() {
  if (worker_.joinable()) worker_.join();
  for (const SaveRequest& request : waiting_) CarryOutSave(request);
  if (running_) QGuiApplication::restoreOverrideCursor();
}

void BackgroundSaver::Add(SaveRequest request) {
  waiting_.push_back(std::move(request));
  // Override cursors stack, so only the request that ends idleness sets one, matching the single
  // restore when the queue runs empty.
  if (!running_) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    StartNext();
  }
}

// Needs a waiting request and a joined worker_, as assigning to a joinable thread terminates.
void BackgroundSaver::StartNext() {
  running_ = std::make_shared<Job>();
  running_->request = std::move(waiting_.front());
  waiting_.pop_front();
  const SaveRequest& r = running_->request;
  running_->tiles = r.format == OutputFormat::Png ? r.pngScale * r.pngScale : 0;
  emit progress(ProgressText());
  progressTimer_.start();
  worker_ = std::thread([this, job = running_] {
    job->error = CarryOutSave(job->request, [&job] { ++job->tilesDone; });
    // Runs on the window's thread; dropped if the saver is gone by then.
    QMetaObject::invokeMethod(this, &BackgroundSaver::JobDone, Qt::QueuedConnection);
  });
}

void BackgroundSaver::JobDone() {
  worker_.join();
  // Kept locally because StartNext replaces running_, while the signal below must still describe
  // this job.
  const std::shared_ptr<Job> job = std::move(running_);
  running_ = nullptr;
  if (!waiting_.empty()) {
    StartNext();
  } else {
    progressTimer_.stop();
    QGuiApplication::restoreOverrideCursor();
  }
  emit finished(job->request.path, job->error, SaveKindText(job->request));
}

QString BackgroundSaver::ProgressText() const {
  const SaveRequest& r = running_->request;
  QString text = QString("Saving \"%1\" (%2)").arg(QFileInfo(r.path).fileName(), SaveKindText(r));
  if (running_->tiles > 0) {
    // At scale 3 there are 9 tiles: 4 done shows 44 %, and all 9 switch the text to compressing.
    const int done = running_->tilesDone;
    text += done < running_->tiles ? QString(": drawing, %1 %").arg(100 * done / running_->tiles)
                                   : QString(": compressing");
  }
  if (!waiting_.empty()) text += QString("; %1 more waiting").arg(waiting_.size());
  return text + "...";
}

}  // namespace kalido
