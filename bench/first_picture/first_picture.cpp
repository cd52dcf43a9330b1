// Start-up timing: builds the window as the program's main() does, waits until
// Image1 has painted the first picture and reports when that happened:
//   first_picture_monotonic_ns=<CLOCK_MONOTONIC>   (for a caller that started it)
//   first_picture_after_start_ms=<ms>             (from the kernel's start time of
//                                                   this process, 10 ms steps)
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "ui/app/main_window.h"
#include "ui/widgets/square_view_widget.h"

namespace {

long long Nanoseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// This process's start, in nanoseconds of CLOCK_BOOTTIME: field 22 of
// /proc/self/stat, in clock ticks since boot. Negative when unreadable.
long long ProcessStartBoottimeNs() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = stat.rfind(')');  // the command name may hold blanks
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) return std::stoll(field) * (1000000000LL / sysconf(_SC_CLK_TCK));
  return -1;
}

class PaintWatch : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // As main() of the program.
  QApplication app(argc, argv);
  QApplication::setApplicationName(kalido::kApplicationTitle);
  kalido::TForm1 form;
  PaintWatch watch;
  form.Image1->installEventFilter(&watch);
  form.show();
  // The paint event is handled inside processEvents, so on return the picture is there.
  while (!watch.painted) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  const long long shownMonotonic = Nanoseconds(CLOCK_MONOTONIC);
  const long long shownBoottime = Nanoseconds(CLOCK_BOOTTIME);
  const long long start = ProcessStartBoottimeNs();
  std::printf("first_picture_monotonic_ns=%lld\n", shownMonotonic);
  if (start >= 0) std::printf("first_picture_after_start_ms=%.0f\n", (shownBoottime - start) / 1e6);
  return 0;
}
