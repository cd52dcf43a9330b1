#pragma once
#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <thread>

#include "engine/drawing/drawing.h"
#include "output/drawing_file_qt.h"

namespace kalido {

// One save, captured when it is asked for: later edits do not change the file.
struct SaveRequest {
  QString path;
  OutputFormat format = OutputFormat::Svg;
  Drawing drawing;
  std::string recipe;  // the SVG's metadata
  int pngScale = 1;
};

// Encodes and writes `request` atomically (temporary name, then rename), on any
// thread. Empty on success, else the message for the user: it names the folder
// when the folder is the problem (missing, not a folder, not writable), else the
// file. `tileDone` as for EncodeDrawing.
QString CarryOutSave(const SaveRequest& request, const std::function<void()>& tileDone = {});

// "PNG 4400 x 4400", "SVG", ...: what a request writes, for messages.
QString SaveKindText(const SaveRequest& request);

// Saves one file after another on a worker thread, so that the window stays
// responsive. While saves run the application shows the busy cursor and
// progress() reports the running one every few tenths of a second. A save asked
// for while another runs waits its turn; none is dropped: the destructor finishes
// the running and the waiting ones before it returns.
class BackgroundSaver : public QObject {
  Q_OBJECT
 public:
  static constexpr int kProgressMs = 200;

  explicit BackgroundSaver(QObject* parent = nullptr);
  ~BackgroundSaver() override;

  // Queues `request`; it starts at once when no save runs.
  void Add(SaveRequest request);
  // True while a save runs or waits.
  bool busy() const { return running_ != nullptr; }
  int waiting() const { return static_cast<int>(waiting_.size()); }

 signals:
  // "Saving "x.png" (PNG 4400 x 4400): 40 %", and so on.
  void progress(const QString& text);
  // A save ended; `error` is empty on success.
  void finished(const QString& path, const QString& error, const QString& kind);

 private:
  struct Job;
  void StartNext();
  void JobDone();
  QString ProgressText() const;

  std::deque<SaveRequest> waiting_;
  std::shared_ptr<Job> running_;
  std::thread worker_;
  QTimer progressTimer_;
};

}  // namespace kalido
