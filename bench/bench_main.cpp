// The benchmark program: every generator page at its defaults and at its heaviest
// settings (generate alone, in a plain process and in this window process; raster
// alone against its fill limit; the window's whole redraw path; the same drawing
// through Qt SVG for comparison), a drag step on the Rays pages and the time from
// process start to the first picture. Google Benchmark runs each
// measurement in repetitions; the table at the end shows the medians.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generation_timing.h"
#include "page_benchmarks.h"
#include "plain_generation.h"

namespace kalido::bench {
namespace {

constexpr double kSliderTargetMs = 2;  // a redraw at the defaults
constexpr double kFrameTargetMs = 16;  // a redraw at the heaviest settings: one 60 Hz frame
constexpr double kStartUpTargetMs = 150;
constexpr int kHistoryDrawings = 1000;         // the history keeps at most this many
constexpr double kWindowOverPlainLimit = 1.1;  // generation in the window process vs plain
constexpr double kFillLimitRatio = 10;         // raster time over its fill limit, any drawing
constexpr double kMedianFillLimitRatio = 3;    // the same, median over the drawings
constexpr int kStartUpRuns = 11;

// Passes only the median of each benchmark on to the reporter of the chosen format
// (the console table of Google Benchmark, or its JSON) and keeps it (in
// milliseconds) for the table.
class MedianReporter : public benchmark::BenchmarkReporter {
 public:
  explicit MedianReporter(std::unique_ptr<benchmark::BenchmarkReporter> shown)
      : shown_(std::move(shown)) {}
  bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
  void Finalize() override { shown_->Finalize(); }
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& run : runs) {
      if (run.error_occurred) {
        errors_[run.run_name.function_name] = run.error_message;
        shown.push_back(run);
      } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
        for (const auto& [counter, value] : run.counters)
          counters_[run.run_name.function_name + "/" + counter] = value.value;
        shown.push_back(run);
      } else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1) {
        shown.push_back(run);  // a benchmark of its own, outside the table
      }
    }
    if (!shown.empty()) shown_->ReportRuns(shown);
  }
  // The median in milliseconds, or a negative value when it was not measured.
  double Median(const std::string& name) const {
    const auto it = medians_.find(name);
    return it == medians_.end() ? -1 : it->second;
  }
  // The median of a user counter, or a negative value when it was not measured.
  double Counter(const std::string& name, const std::string& counter) const {
    const auto it = counters_.find(name + "/" + counter);
    return it == counters_.end() ? -1 : it->second;
  }
  const std::map<std::string, std::string>& errors() const { return errors_; }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> shown_;
  std::map<std::string, double> medians_;
  std::map<std::string, double> counters_;
  std::map<std::string, std::string> errors_;
};

// This program's own file, which the generate/plain rows start in its plain mode.
std::string SelfPath() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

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

std::string Ratio(double a, double b, const char* format) {
  if (a < 0 || b <= 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, format, a / b);
  return text;
}

// The --benchmark_format the caller asked for. Google Benchmark ignores that flag when
// the program passes its own reporter, so it is taken here and the reporter of that
// format gets the medians.
struct ReportFormat {
  std::string name = "console";
  std::unique_ptr<benchmark::BenchmarkReporter> reporter() const {
    if (name == "json") return std::make_unique<benchmark::JSONReporter>();
    return std::make_unique<benchmark::ConsoleReporter>();
  }
};

ReportFormat TakeReportFormat(int argc, char** argv) {
  ReportFormat format;
  const std::string flag = "--benchmark_format=";
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).rfind(flag, 0) == 0)
      format.name = std::string(argv[i]).substr(flag.size());
  return format;
}

void PrintTable(std::FILE* out, const MedianReporter& r, const std::vector<CaseRow>& rows) {
  auto m = [&r](const CaseRow& row, Kind kind) { return r.Median(BenchmarkName(kind, row.name)); };
  int missed = 0;
  auto judge = [&missed](double ms, double target) {
    const std::string verdict = Verdict(ms, target);
    missed += verdict == "MISSED";
    return verdict;
  };
  std::fprintf(
      out,
      "\nMedians of %d repetitions, in milliseconds. generate: processor time of a generator "
      "run in a plain process\nand in this process (QApplication, shown window painted before "
      "the runs); win/pl: median ratio of their\nbatches of about 0.2 ms taken side by side, "
      "which must agree within %.0f %%; raster: clear and\nraster of the drawing, stores: its "
      "pixel "
      "stores, fill x: its processor time over that of writing that many pixels\nand the clear "
      "with wmemset (under %g on every start-up and heaviest drawing, median under %g); runs: "
      "in how many\nseparate writes (a span is one, each pixel of a walked line one); replay x: "
      "the same writes made again\nfrom a log of them, over the same limit (what the writes "
      "alone cost); redraw: "
      "RedrawPattern (generate, raster onto "
      "Image1,\nguides); slider: one step of the page's first slider (caption and redraw), under "
      "%g ms at the defaults and\n%g ms at the heaviest settings.\n\n",
      kRepetitions, (kWindowOverPlainLimit - 1) * 100, kFillLimitRatio, kMedianFillLimitRatio,
      kSliderTargetMs, kFrameTargetMs);
  std::fprintf(out, "%-34s %8s %8s %8s %7s %8s %9s %8s %7s %8s %8s %8s %7s %10s %7s\n",
               "page / settings", "commands", "gen plain", "gen win", "win/pl", "raster", "stores",
               "runs", "fill x", "replay x", "redraw", "slider", "", "svg render", "svg/our");
  std::vector<double> fillRatios;
  for (const CaseRow& row : rows) {
    const double target = row.heaviest ? kFrameTargetMs : kSliderTargetMs;
    const double plain = m(row, Kind::GeneratePlain), window = m(row, Kind::GenerateWindow);
    // Taken batch by batch side by side with a plain process (page_benchmarks.cpp).
    const double overPlain = r.Counter(BenchmarkName(Kind::GenerateWindow, row.name), "over_plain");
    const double raster = m(row, Kind::Raster);
    const double redraw = m(row, Kind::Redraw), slider = m(row, Kind::SliderStep);
    const double svg = m(row, Kind::SvgRender);
    if (plain < 0 && window < 0 && redraw < 0 && slider < 0 && raster < 0) continue;  // filtered
    const std::string rasterName = BenchmarkName(Kind::Raster, row.name);
    const double stores = r.Counter(rasterName, "pixel_stores");
    const double fill = r.Counter(rasterName, "fill_limit_ratio");
    const double runs = r.Counter(rasterName, "pixel_runs");
    const double replay = r.Counter(rasterName, "replay_ratio");
    const bool fillJudged = fill >= 0 && row.startOrHeaviest;
    if (fillJudged) fillRatios.push_back(fill);
    bool ok = judge(redraw, target) != "MISSED";
    ok = judge(slider, target) != "MISSED" && ok;
    if (overPlain > 0) {  // within 10 % either way
      const double apart = std::max(overPlain, 1 / overPlain);
      ok = judge(apart, kWindowOverPlainLimit) != "MISSED" && ok;
    }
    if (fillJudged) ok = judge(fill, kFillLimitRatio) != "MISSED" && ok;
    char storesText[32] = "-";
    if (stores >= 0) std::snprintf(storesText, sizeof storesText, "%.0f", stores);
    char runsText[32] = "-";
    if (runs >= 0) std::snprintf(runsText, sizeof runsText, "%.0f", runs);
    std::fprintf(out, "%-34s %8zu %8s %8s %7s %8s %9s %8s %7s %8s %8s %8s %7s %10s %7s\n",
                 row.name.c_str(), row.commands, Ms(plain).c_str(), Ms(window).c_str(),
                 Ratio(overPlain, 1, "%.2f").c_str(), Ms(raster).c_str(), storesText, runsText,
                 Ratio(fill, 1, "%.1f").c_str(), Ratio(replay, 1, "%.1f").c_str(),
                 Ms(redraw).c_str(), Ms(slider).c_str(), ok ? "ok" : "MISSED", Ms(svg).c_str(),
                 Ratio(svg, raster, "%.1fx").c_str());
  }
  const double medianFill = Median(fillRatios);
  if (medianFill >= 0)
    std::fprintf(out, "\n%-34s %9s %8s %s\n", "median fill x, start/heaviest",
                 Ratio(medianFill, 1, "%.2f").c_str(), Below(kMedianFillLimitRatio).c_str(),
                 judge(medianFill, kMedianFillLimitRatio).c_str());
  std::fprintf(out, "\n%-34s %9s %8s\n", "other", "median", "target");
  for (const CaseRow& row : rows) {
    const double drag = m(row, Kind::Drag);
    if (drag < 0) continue;
    const double target = row.heaviest ? kFrameTargetMs : kSliderTargetMs;
    std::fprintf(out, "%-34s %9s %8s %s\n", ("drag step " + row.name).c_str(), Ms(drag).c_str(),
                 Below(target).c_str(), judge(drag, target).c_str());
  }
  // On a screen of two device pixels per pixel the square has four times the
  // pixels; its redraw has the same budget. The window paints the four tiles on
  // idle processors at once; the raster 2x row is the same work on one thread.
  for (const CaseRow& row : rows) {
    const double raster2x = m(row, Kind::Raster2x), redraw2x = m(row, Kind::Redraw2x);
    if (redraw2x < 0) continue;
    const double target = row.heaviest ? kFrameTargetMs : kSliderTargetMs;
    std::fprintf(out, "%-34s %9s %8s %s   (raster 2x on one thread %s)\n",
                 ("redraw 2x " + row.name).c_str(), Ms(redraw2x).c_str(), Below(target).c_str(),
                 judge(redraw2x, target).c_str(), Ms(raster2x).c_str());
  }
  // The portable extended real (every platform whose long double is not the x87
  // format) against the x87 unit, side by side batch by batch.
  for (const CaseRow& row : rows) {
    const double portable = m(row, Kind::GeneratePortable);
    if (portable < 0) continue;
    const double over = r.Counter(BenchmarkName(Kind::GeneratePortable, row.name), "over_x87");
    std::printf("%-34s %9s %8s   (%s x the x87 unit)\n", ("portable real " + row.name).c_str(),
                Ms(portable).c_str(), "-", Ratio(over, 1, "%.2f").c_str());
  }
  for (const CaseRow& row : rows) {
    const double restore = m(row, Kind::Restore);
    if (restore < 0) continue;
    std::fprintf(out, "%-34s %9s %8s %s\n", ("restore " + row.name).c_str(), Ms(restore).c_str(),
                 Below(kFrameTargetMs).c_str(), judge(restore, kFrameTargetMs).c_str());
  }
  {
    const double mb = HistoryBytesAfter(kHistoryDrawings) / (1024.0 * 1024.0);
    char value[32];
    std::snprintf(value, sizeof value, "%.1f MB", mb);
    std::fprintf(out, "%-34s %9s %8s %s\n", "history memory, 1000 drawings", value, "<256 MB",
                 mb < 256 ? "ok" : "MISSED");
    if (mb >= 256) ++missed;
  }
  for (const CaseRow& row : rows) {
    const double paint = m(row, Kind::Paint);
    if (paint >= 0)
      std::fprintf(out, "%-34s %9s %8s\n", "Image1 paint after a redraw", Ms(paint).c_str(), "-");
  }
  const double startUp = r.Median("start-up/first picture");
  if (startUp >= 0)
    std::fprintf(out, "%-34s %9s %8s %s\n", "first picture after process start",
                 Ms(startUp).c_str(), Below(kStartUpTargetMs).c_str(),
                 judge(startUp, kStartUpTargetMs).c_str());
  for (const auto& [name, error] : r.errors())
    std::fprintf(out, "error in %s: %s\n", name.c_str(), error.c_str());
  std::fprintf(out,
               "\nsvg render: Qt SVG drawing the same drawing's SVG (parsed once) onto a 440 x 440 "
               "image; svg/our: svg render over\nour raster time. Every target measured met: %s\n",
               missed == 0 && r.errors().empty() ? "yes" : "NO");
}

}  // namespace
}  // namespace kalido::bench

int main(int argc, char** argv) {
  using namespace kalido::bench;
  SettleAllocator();  // as in the plain mode (generation_timing.h)
  if (IsPlainGenerationRun(argc, argv)) return RunPlainGeneration(argc, argv);
  // A plain-mode process that ended early must fail its row, not end this
  // program when the row writes to it.
  std::signal(SIGPIPE, SIG_IGN);
  const ReportFormat format = TakeReportFormat(argc, argv);
  benchmark::Initialize(&argc, argv);
  // The window is built on the offscreen platform unless another one is asked for.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  UsePrivateRuntimeDir();
  QApplication app(argc, argv);
  const std::vector<CaseRow> rows = RegisterPageBenchmarks(SelfPath(), KALIDO_BENCH_PORTABLE_PATH);
  RegisterFirstPictureBenchmark(KALIDO_FIRST_PICTURE_PATH, kStartUpRuns);
  MedianReporter reporter(format.reporter());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // With JSON on standard output the table goes to the error stream, so that
  // the output stays one document a script can read.
  PrintTable(format.name == "console" ? stdout : stderr, reporter, rows);
  // The benchmarks own main windows: drop them while the application still exists.
  benchmark::ClearRegisteredBenchmarks();
  benchmark::Shutdown();
  return 0;
}
