// The benchmark program: every generator page at its defaults and at its heaviest
// settings (generate alone, raster alone, the window's whole redraw path, and the
// same drawing through Qt SVG for comparison), a drag step on the Rays pages and
// the time from process start to the first picture. Google Benchmark runs each
// measurement in repetitions; the table at the end shows the medians.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "page_benchmarks.h"

namespace kalido::bench {
namespace {

constexpr double kSliderTargetMs = 2;  // a redraw at the defaults
constexpr double kFrameTargetMs = 16;  // a redraw at the heaviest settings: one 60 Hz frame
constexpr double kStartUpTargetMs = 150;
constexpr int kStartUpRuns = 11;

// Passes only the median of each benchmark to the console and keeps it (in
// milliseconds) for the table.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& run : runs) {
      if (run.error_occurred) {
        errors_[run.run_name.function_name] = run.error_message;
        shown.push_back(run);
      } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
        shown.push_back(run);
      } else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1) {
        shown.push_back(run);  // a benchmark of its own, outside the table
      }
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
  }
  // The median in milliseconds, or a negative value when it was not measured.
  double Median(const std::string& name) const {
    const auto it = medians_.find(name);
    return it == medians_.end() ? -1 : it->second;
  }
  const std::map<std::string, std::string>& errors() const { return errors_; }

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, std::string> errors_;
};

// Qt wants a runtime directory and warns (once per process, also in every start-up
// run) when there is none; give it a private one.
void UsePrivateRuntimeDir() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  const QByteArray dir =
      QDir::tempPath().toLocal8Bit() + "/kalido-bench-runtime-" + QByteArray::number(getuid());
  if (mkdir(dir.constData(), 0700) == 0 || errno == EEXIST) qputenv("XDG_RUNTIME_DIR", dir);
}

std::string Ms(double ms) {
  if (ms < 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, ms < 10 ? "%.3f" : "%.1f", ms);
  return text;
}

std::string Below(double target) {
  char text[32];
  std::snprintf(text, sizeof text, "<%g", target);
  return text;
}

std::string Verdict(double ms, double target) {
  if (ms < 0) return "-";
  return ms < target ? "ok" : "MISSED";
}

void PrintTable(const MedianReporter& r, const std::vector<CaseRow>& rows) {
  auto m = [&r](const std::string& name, Kind kind) {
    return r.Median(name + "/" + KindName(kind));
  };
  int missed = 0;
  auto judge = [&missed](double ms, double target) {
    const std::string verdict = Verdict(ms, target);
    missed += verdict == "MISSED";
    return verdict;
  };
  std::printf(
      "\nMedians of %d repetitions, in milliseconds. redraw: RedrawPattern (generate, "
      "raster onto Image1, guides);\nslider: one step of the page's first slider "
      "(caption and redraw). Target: under %g ms at the defaults, under %g ms at the "
      "heaviest settings.\n\n",
      kRepetitions, kSliderTargetMs, kFrameTargetMs);
  std::printf("%-34s %8s %9s %8s %8s %8s %7s %10s %9s %7s\n", "page / settings", "commands",
              "generate", "raster", "redraw", "slider", "", "svg render", "svg+load", "svg/our");
  for (const CaseRow& row : rows) {
    const double target = row.heaviest ? kFrameTargetMs : kSliderTargetMs;
    const double generate = m(row.name, Kind::Generate), raster = m(row.name, Kind::Raster);
    const double redraw = m(row.name, Kind::Redraw), slider = m(row.name, Kind::SliderStep);
    const double svg = m(row.name, Kind::SvgRender);
    if (generate < 0 && redraw < 0 && slider < 0 && raster < 0) continue;  // filtered out
    const std::string verdicts[] = {judge(redraw, target), judge(slider, target)};
    const bool ok = verdicts[0] != "MISSED" && verdicts[1] != "MISSED";
    char ratio[32] = "-";
    if (raster > 0 && svg > 0) std::snprintf(ratio, sizeof ratio, "%.1fx", svg / raster);
    std::printf("%-34s %8zu %9s %8s %8s %8s %7s %10s %9s %7s\n", row.name.c_str(), row.commands,
                Ms(generate).c_str(), Ms(raster).c_str(), Ms(redraw).c_str(), Ms(slider).c_str(),
                ok ? "ok" : "MISSED", Ms(svg).c_str(), Ms(m(row.name, Kind::SvgLoadRender)).c_str(),
                ratio);
  }
  std::printf("\n%-34s %9s %8s\n", "other", "median", "target");
  for (const CaseRow& row : rows) {
    const double drag = m(row.name, Kind::Drag);
    if (drag < 0) continue;
    const double target = row.heaviest ? kFrameTargetMs : kSliderTargetMs;
    std::printf("%-34s %9s %8s %s\n", ("drag step " + row.name).c_str(), Ms(drag).c_str(),
                Below(target).c_str(), judge(drag, target).c_str());
  }
  // On a screen of two device pixels per pixel the square has four times the
  // pixels; its redraw has the same budget.
  for (const CaseRow& row : rows) {
    const double raster2x = m(row.name, Kind::Raster2x), redraw2x = m(row.name, Kind::Redraw2x);
    if (redraw2x < 0) continue;
    const double target = row.heaviest ? kFrameTargetMs : kSliderTargetMs;
    std::printf("%-34s %9s %8s %s   (raster 2x %s)\n", ("redraw 2x " + row.name).c_str(),
                Ms(redraw2x).c_str(), Below(target).c_str(), judge(redraw2x, target).c_str(),
                Ms(raster2x).c_str());
  }
  for (const CaseRow& row : rows) {
    const double paint = m(row.name, Kind::Paint);
    if (paint >= 0)
      std::printf("%-34s %9s %8s\n", "Image1 paint after a redraw", Ms(paint).c_str(), "-");
  }
  const double startUp = r.Median("start-up/first picture");
  if (startUp >= 0)
    std::printf("%-34s %9s %8s %s\n", "first picture after process start", Ms(startUp).c_str(),
                Below(kStartUpTargetMs).c_str(), judge(startUp, kStartUpTargetMs).c_str());
  for (const auto& [name, error] : r.errors())
    std::printf("error in %s: %s\n", name.c_str(), error.c_str());
  std::printf(
      "\nsvg render: Qt SVG drawing the same drawing's SVG (parsed once) onto a 440 x 440 "
      "image; svg+load: parsing included;\nsvg/our: svg render over our raster time. "
      "Every target measured met: %s\n",
      missed == 0 && r.errors().empty() ? "yes" : "NO");
}

}  // namespace
}  // namespace kalido::bench

int main(int argc, char** argv) {
  using namespace kalido::bench;
  benchmark::Initialize(&argc, argv);
  // The window is built on the offscreen platform unless another one is asked for.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  UsePrivateRuntimeDir();
  QApplication app(argc, argv);
  const std::vector<CaseRow> rows = RegisterPageBenchmarks();
  RegisterFirstPictureBenchmark(KALIDO_FIRST_PICTURE_PATH, kStartUpRuns);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintTable(reporter, rows);
  // The benchmarks own main windows: drop them while the application still exists.
  benchmark::ClearRegisteredBenchmarks();
  benchmark::Shutdown();
  return 0;
}
