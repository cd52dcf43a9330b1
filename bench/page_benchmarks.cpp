#include "page_benchmarks.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <optional>
#include <vector>

#include "bench_cases.h"
#include "engine/controls/control_values.h"
#include "engine/drawing/raster.h"
#include "engine/drawing/scaled_raster.h"
#include "engine/drawing/vector_writers.h"
#include "engine/session/pattern_session.h"
#include "engine/session/render_job.h"
#include "generation_timing.h"
#include "plain_generation.h"
#include "ui/widgets/point_shape_widget.h"
#include "ui/widgets/square_view_widget.h"
#include "window_driver.h"

extern char** environ;

namespace kalido::bench {

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::GeneratePlain:
      return "generate/plain";
    case Kind::GenerateWindow:
      return "generate/window";
    case Kind::GeneratePortable:
      return "generate/portable";
    case Kind::Raster:
      return "raster";
    case Kind::Raster2x:
      return "raster 2x";
    case Kind::Redraw:
      return "redraw";
    case Kind::Redraw2x:
      return "redraw 2x";
    case Kind::SliderStep:
      return "slider step";
    case Kind::Paint:
      return "paint";
    case Kind::SvgRender:
      return "svg render";
    case Kind::SvgLoadRender:
      return "svg load+render";
    case Kind::Drag:
      return "drag step";
    case Kind::FirstPicture:
      return "first picture";
    case Kind::Restore:
      return "restore";
  }
  return "";
}

std::string BenchmarkName(Kind kind, const std::string& row) {
  return std::string(KindName(kind)) + "/" + row;
}

namespace {

constexpr double kMinTime = 0.05;  // seconds per repetition
constexpr auto kMinTimeNanoseconds = static_cast<long long>(kMinTime * 1e9);

// Everything one case needs: an engine session for "generate alone", one drawing
// of the case for the raster and SVG benchmarks, and (made on first use) a main
// window for the redraw path.
struct PreparedCase {
  PreparedCase(PageCase c, std::size_t index)
      : pageCase(std::move(c)), caseIndex(index), generation(pageCase) {
    RenderJob job;
    job.page = pageCase.page;
    job.sets = pageCase.settings;
    error = PrepareRender(job, session);
    if (error.empty() && session.Redraw()) {
      drawing = *session.currentDrawing();
      svg = WriteSvg(*drawing);
      pixelStores = CountPixelStores(*drawing);
      pixelLog = LogPixelStores(*drawing);
    }
  }
  TForm1& Window() {
    if (!window) window = OpenWindow(pageCase);
    return *window;
  }

  PageCase pageCase;
  std::size_t caseIndex;  // in PageCases(), for the plain mode
  GenerationCase generation;
  std::string error;  // a setting the engine refused
  PatternSession session;
  std::optional<Drawing> drawing;
  PixelStores pixelStores;         // of the raster of `drawing`, the clear not included
  std::vector<PixelRun> pixelLog;  // its writes in order, for the replay column
  std::string svg;
  std::unique_ptr<TForm1> window;
};

using Prepared = std::shared_ptr<PreparedCase>;

// A benchmark of the table. `timesItself`: one iteration per repetition, whose
// time the benchmark measures and sets (over kMinTime of runs) itself.
void Register(const std::string& row, Kind kind, std::function<void(benchmark::State&)> fn,
              bool timesItself = false) {
  auto* b = benchmark::RegisterBenchmark(BenchmarkName(kind, row).c_str(),
                                         [fn = std::move(fn)](benchmark::State& s) { fn(s); })
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(kRepetitions)
                ->ReportAggregatesOnly(true);
  if (timesItself) {
    b->Iterations(1)->UseManualTime();
  } else {
    b->MinTime(kMinTime);
  }
}

// The generator alone in a fresh process without Qt: this program started in its
// plain mode (plain_generation.h), one process per repetition.
void GeneratePlain(benchmark::State& state, PreparedCase& p, const std::string& self) {
  for (auto _ : state) {
    PlainGenerationProcess plain(self, p.caseIndex);
    long long runs = 0, nanoseconds = 0;
    while (nanoseconds < kMinTimeNanoseconds) {
      const long long spent = plain.TimeBatch(plain.batchRuns());
      if (spent < 0) break;
      nanoseconds += spent;
      runs += plain.batchRuns();
    }
    if (nanoseconds < kMinTimeNanoseconds) {
      state.SkipWithError("the plain-mode generation run failed");
      break;
    }
    state.SetIterationTime(static_cast<double>(nanoseconds) / 1e9 / static_cast<double>(runs));
  }
}

// Keeps the calling thread on the processor it runs on, while it lives.
class SameProcessorForThisThread {
 public:
  SameProcessorForThisThread() {
    kept_ = sched_getaffinity(0, sizeof before_, &before_) == 0;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    if (kept_) sched_setaffinity(0, sizeof one, &one);
  }
  ~SameProcessorForThisThread() {
    if (kept_) sched_setaffinity(0, sizeof before_, &before_);
  }
  SameProcessorForThisThread(const SameProcessorForThisThread&) = delete;
  SameProcessorForThisThread& operator=(const SameProcessorForThisThread&) = delete;

 private:
  cpu_set_t before_{};
  bool kept_ = false;
};

// The same generator in this process, which has a QApplication and the case's
// window shown; the window paints just before the timed runs (painting is what
// leaves the vector state dirty, see engine/base/vector_state.h). Its batches
// alternate with the same batches in a plain process, one after the other, and
// the counter over_plain is the median of their ratios: the speed of this
// shared machine changes by 10 to 40 % within seconds, so only times taken
// side by side can be compared within 10 %. Both processes run on one processor:
// on two, each process woke on whichever the other had just left cold, unevenly,
// and some pages read 30 to 50 % apart at every run.
void GenerateWindow(benchmark::State& state, PreparedCase& p, const std::string& self) {
  TForm1& form = p.Window();
  SameProcessorForThisThread pinned;  // the plain process started below inherits it
  for (auto _ : state) {
    PlainGenerationProcess plain(self, p.caseIndex);
    const long long batch = plain.batchRuns();
    p.generation.WarmUp();
    form.Image1->repaint();
    long long runs = 0, nanoseconds = 0;
    std::vector<double> overPlain;
    while (batch > 0 && nanoseconds < kMinTimeNanoseconds) {
      // Which side goes first alternates, so that a trend in the machine's
      // speed does not favour either.
      const bool plainFirst = overPlain.size() % 2 == 0;
      long long plainSpent = plainFirst ? plain.TimeBatch(batch) : 0;
      const long long spent = p.generation.TimeBatch(batch);
      if (!plainFirst) plainSpent = plain.TimeBatch(batch);
      if (spent < 0 || plainSpent <= 0) break;
      nanoseconds += spent;
      runs += batch;
      overPlain.push_back(static_cast<double>(spent) / static_cast<double>(plainSpent));
    }
    if (nanoseconds < kMinTimeNanoseconds) {
      state.SkipWithError("generation failed here or in the plain mode");
      break;
    }
    state.SetIterationTime(static_cast<double>(nanoseconds) / 1e9 / static_cast<double>(runs));
    state.counters["over_plain"] = Median(overPlain);
  }
}

// The generator with the portable extended real (`portable`, the engine built with
// KALIDO_PORTABLE_REAL), its batches alternating with the same batches in a plain
// process of this program, both on one processor as in GenerateWindow; the counter
// over_x87 is the median of their ratios, the portable real's cost over the x87 unit's.
void GeneratePortable(benchmark::State& state, PreparedCase& p, const std::string& self,
                      const std::string& portable) {
  SameProcessorForThisThread pinned;  // the processes started below inherit it
  for (auto _ : state) {
    PlainGenerationProcess plain(self, p.caseIndex);
    PlainGenerationProcess port(portable, p.caseIndex);
    const long long batch = plain.batchRuns();
    long long runs = 0, nanoseconds = 0;
    std::vector<double> overX87;
    while (batch > 0 && port.batchRuns() > 0 && nanoseconds < kMinTimeNanoseconds) {
      const bool plainFirst = overX87.size() % 2 == 0;
      long long plainSpent = plainFirst ? plain.TimeBatch(batch) : 0;
      const long long spent = port.TimeBatch(batch);
      if (!plainFirst) plainSpent = plain.TimeBatch(batch);
      if (spent <= 0 || plainSpent <= 0) break;
      nanoseconds += spent;
      runs += batch;
      overX87.push_back(static_cast<double>(spent) / static_cast<double>(plainSpent));
    }
    if (nanoseconds < kMinTimeNanoseconds) {
      state.SkipWithError("generation failed in the portable or the plain process");
      break;
    }
    state.SetIterationTime(static_cast<double>(nanoseconds) / 1e9 / static_cast<double>(runs));
    state.counters["over_x87"] = Median(overX87);
  }
}

// This thread's processor time in seconds: the fill-limit ratio compares two
// processor times, so that other work on a shared machine does not bend it.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The display step: FinishDrawing's clear and raster of `drawing`.
void ClearAndRaster(const Drawing& drawing, PixelImage& image) {
  image.Fill(kWhite);
  RasterizeDrawing(drawing, image);
  benchmark::DoNotOptimize(image.data());
  benchmark::ClobberMemory();
}

// Processor seconds per run of `batch`, which returns how many runs it made.
template <class Batch>
double SecondsPerRun(Batch batch) {
  const double start = ThreadSeconds();
  const int runs = batch();
  return (ThreadSeconds() - start) / runs;
}

// Over the fill limit, the time to write the clear and as many pixels as the
// raster stores contiguously with wmemset, the least time any raster of the
// drawing can take: the raster's time, and the time to make the raster's own
// writes again from its log (the clear, then each run where and as the raster
// writes it), which is what the writes alone cost. The speed of this machine's
// memory writes changes by tens of percent within seconds, so the three are taken
// in alternating batches of about 0.2 ms each and the medians compared.
struct OverFillLimit {
  double raster, replay;
};
OverFillLimit FillLimitRatios(const Drawing& drawing, std::uint64_t stores,
                              const std::vector<PixelRun>& log) {
  PixelImage image;
  const auto raster = [&](int runs) {
    for (int i = 0; i < runs; ++i) ClearAndRaster(drawing, image);
    return runs;
  };
  const auto replay = [&](int runs) {
    for (int i = 0; i < runs; ++i) {
      image.Fill(kWhite);
      ReplayPixelStores(log, image);
      benchmark::DoNotOptimize(image.data());
      benchmark::ClobberMemory();
    }
    return runs;
  };
  const std::size_t count = static_cast<std::size_t>(PixelImage::kWidth) * PixelImage::kHeight +
                            static_cast<std::size_t>(stores);
  std::vector<wchar_t> pixels(count);
  static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
  const auto fill = [&](int runs) {
    for (int i = 0; i < runs; ++i) {
      std::wmemset(pixels.data(), static_cast<wchar_t>(0xFFFFFFFF - i), count);
      benchmark::ClobberMemory();
    }
    return runs;
  };
  // Batch sizes from one warm run of each.
  constexpr double kBatchSeconds = 2e-4;
  const auto runsFor = [&](double secondsPerRun) {
    return static_cast<int>(std::clamp(kBatchSeconds / secondsPerRun, 1.0, 1e6));
  };
  raster(1);
  replay(1);
  fill(1);
  const int rasterRuns = runsFor(SecondsPerRun([&] { return raster(1); }));
  const int replayRuns = runsFor(SecondsPerRun([&] { return replay(1); }));
  const int fillRuns = runsFor(SecondsPerRun([&] { return fill(1); }));
  std::vector<double> rasterTimes, replayTimes, fillTimes;
  for (int i = 0; i < 15; ++i) {
    rasterTimes.push_back(SecondsPerRun([&] { return raster(rasterRuns); }));
    replayTimes.push_back(SecondsPerRun([&] { return replay(replayRuns); }));
    fillTimes.push_back(SecondsPerRun([&] { return fill(fillRuns); }));
  }
  const double fillTime = Median(fillTimes);
  return {Median(rasterTimes) / fillTime, Median(replayTimes) / fillTime};
}

// The display step alone: FinishDrawing's clear and raster of one fixed drawing,
// with its pixel stores (and in how many runs they are written), its time over
// the fill limit of that many stores, and the time of its writes alone over the
// same limit.
void Raster(benchmark::State& state, PreparedCase& p) {
  PixelImage image;
  for (auto _ : state) ClearAndRaster(*p.drawing, image);
  state.counters["pixel_stores"] = static_cast<double>(p.pixelStores.pixels);
  state.counters["pixel_runs"] = static_cast<double>(p.pixelStores.runs);
  const OverFillLimit over = FillLimitRatios(*p.drawing, p.pixelStores.pixels, p.pixelLog);
  state.counters["fill_limit_ratio"] = over.raster;
  state.counters["replay_ratio"] = over.replay;
}

// The display step on a screen of two device pixels per pixel: 880 x 880 pixels
// by the scaled display rule, its tiles one after another on this thread.
void Raster2x(benchmark::State& state, PreparedCase& p) {
  ScaledPixelImage image(2);
  for (auto _ : state) {
    image.Fill(kWhite);
    RasterizeDrawingScaled(*p.drawing, image);
    benchmark::DoNotOptimize(image.tile(0, 0).data());
    benchmark::ClobberMemory();
  }
}

// The window's whole redraw with its square at two device pixels per pixel
// (generate, raster at 880 x 880, guides, the picture handed to the view).
void Redraw2x(benchmark::State& state, PreparedCase& p) {
  TForm1& form = p.Window();
  form.ShowSquareAtScale(2);
  for (auto _ : state) form.RedrawPattern();
  form.ShowSquareAtScale(1);
  QCoreApplication::processEvents();
}

// The whole redraw path of the window: generate, raster onto Image1, guides.
void Redraw(benchmark::State& state, PreparedCase& p) {
  TForm1& form = p.Window();
  for (auto _ : state) form.RedrawPattern();
  QCoreApplication::processEvents();
}

// One step of the page's first slider, back and forth: its handler writes the
// caption and redraws, as when the user presses an arrow key on the slider.
void SliderStep(benchmark::State& state, PreparedCase& p) {
  TForm1& form = p.Window();
  auto* slider = form.findChild<QSlider*>(QString::fromStdString(p.pageCase.slider));
  if (!slider) {
    state.SkipWithError("no such slider");
    return;
  }
  const int start = slider->value();
  const int other = start > slider->minimum() ? start - 1 : start + 1;
  bool moved = false;
  for (auto _ : state) {
    slider->setValue(moved ? start : other);
    moved = !moved;
  }
  slider->setValue(start);
  QCoreApplication::processEvents();
}

// Image1 painting the picture into the window, which follows every redraw.
void Paint(benchmark::State& state, PreparedCase& p) {
  TForm1& form = p.Window();
  for (auto _ : state) form.Image1->repaint();
}

// The same drawing's SVG drawn by Qt SVG onto a 440 x 440 image, 1:1.
void RenderSvg(QSvgRenderer& renderer, QImage& image) {
  renderer.setViewBox(QRectF(0, 0, kSquareSize, kSquareSize));
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(0, 0, kSquareSize, kSquareSize));
}

void SvgRender(benchmark::State& state, PreparedCase& p) {
  QSvgRenderer renderer(QByteArray::fromStdString(p.svg));
  QImage image(kSquareSize, kSquareSize, QImage::Format_RGB32);
  for (auto _ : state) {
    RenderSvg(renderer, image);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void SvgLoadRender(benchmark::State& state, PreparedCase& p) {
  const QByteArray svg = QByteArray::fromStdString(p.svg);
  QImage image(kSquareSize, kSquareSize, QImage::Format_RGB32);
  for (auto _ : state) {
    QSvgRenderer renderer(svg);
    RenderSvg(renderer, image);
    benchmark::DoNotOptimize(image.constBits());
  }
}

// One mouse move of a drag of Point1, back and forth by two pixels: the point
// moves, the widgets follow and the pattern is redrawn.
void Drag(benchmark::State& state, PreparedCase& p) {
  TForm1& form = p.Window();
  PointShapeWidget* point = form.Point1;
  form.Point1MouseDown(point, Qt::LeftButton, {}, 4, 4);
  const int before = form.redrawCount();
  bool right = true;
  for (auto _ : state) {
    form.Point1MouseMove(point, {}, right ? 6 : 2, 4);
    right = !right;
  }
  form.Point1MouseUp(point, Qt::LeftButton, {}, 4, 4);
  QCoreApplication::processEvents();
  if (form.redrawCount() - before != static_cast<int>(state.iterations()))
    state.SkipWithError("a drag step was refused");
}

// Back and forth between two drawings of the history, as Ctrl+Z and Ctrl+Shift+Z do:
// the controls are set back without their redraws, the page runs once from the
// recorded seed, the picture is shown.
void Restore(benchmark::State& state, PreparedCase& p) {
  TForm1& form = p.Window();
  form.RedrawPattern();
  form.RedrawPattern();
  const std::size_t newest = form.history().size() - 1;
  bool older = true;
  for (auto _ : state) {
    if (!form.RestoreHistoryEntry(older ? newest - 1 : newest)) {
      state.SkipWithError("no entry to restore");
      break;
    }
    older = !older;
  }
  QCoreApplication::processEvents();
}

// Runs a tool with `args` (args[0] is its path) and returns what it printed, or
// nothing when it could not start or did not exit with status 0.
std::optional<std::string> RunTool(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string out;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  close(fds[0]);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return std::nullopt;
  return out;
}

// Starts `tool`; returns the seconds from just before the start to the moment it
// reports its first picture on Image1, or a negative value when it failed.
double FirstPictureSeconds(const std::string& tool) {
  const auto start = std::chrono::steady_clock::now();
  const std::optional<std::string> out = RunTool({tool});
  if (!out) return -1;
  // The tool prints "first_picture_monotonic_ns=<n>", read from the same clock.
  const std::string key = "first_picture_monotonic_ns=";
  const auto at = out->find(key);
  if (at == std::string::npos) return -1;
  const long long shown = std::stoll(out->substr(at + key.size()));
  const long long started =
      std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
  return (shown - started) / 1e9;
}

}  // namespace

std::vector<CaseRow> RegisterPageBenchmarks(const std::string& self, const std::string& portable) {
  std::vector<CaseRow> rows;
  const std::vector<PageCase> cases = PageCases();
  for (std::size_t index = 0; index < cases.size(); ++index) {
    const PageCase& c = cases[index];
    const GeneratorPage& page = GeneratorPageAt(c.page);
    auto p = std::make_shared<PreparedCase>(c, index);
    const std::string name = std::string(page.caption) + "/" + c.label;
    rows.push_back({name, c.heaviest, c.label == "defaults" || c.label == "heaviest",
                    p->drawing ? p->drawing->commands().size() : 0});
    Register(
        name, Kind::GeneratePlain, [p, self](benchmark::State& s) { GeneratePlain(s, *p, self); },
        true);
    Register(
        name, Kind::GenerateWindow, [p, self](benchmark::State& s) { GenerateWindow(s, *p, self); },
        true);
    if (c.label == "defaults" || c.label == "heaviest")
      Register(
          name, Kind::GeneratePortable,
          [p, self, portable](benchmark::State& s) { GeneratePortable(s, *p, self, portable); },
          true);
    if (p->drawing) {
      Register(name, Kind::Raster, [p](benchmark::State& s) { Raster(s, *p); });
      Register(name, Kind::Raster2x, [p](benchmark::State& s) { Raster2x(s, *p); });
      Register(name, Kind::SvgRender, [p](benchmark::State& s) { SvgRender(s, *p); });
      Register(name, Kind::SvgLoadRender, [p](benchmark::State& s) { SvgLoadRender(s, *p); });
    }
    Register(name, Kind::Redraw, [p](benchmark::State& s) { Redraw(s, *p); });
    Register(name, Kind::Redraw2x, [p](benchmark::State& s) { Redraw2x(s, *p); });
    Register(name, Kind::SliderStep, [p](benchmark::State& s) { SliderStep(s, *p); });
    if (page.id == kStartPage && !c.heaviest)
      Register(name, Kind::Paint, [p](benchmark::State& s) { Paint(s, *p); });
    if (page.points != PointSetup::Hidden)
      Register(name, Kind::Drag, [p](benchmark::State& s) { Drag(s, *p); });
    Register(name, Kind::Restore, [p](benchmark::State& s) { Restore(s, *p); });
  }
  return rows;
}

std::size_t HistoryBytesAfter(int drawings) {
  const PageCase web{9, "defaults", false, {}, "Web1_1"};
  std::unique_ptr<TForm1> form = OpenWindow(web);
  auto* slider = form->findChild<QSlider*>("Web1_1");
  for (int i = 0; i < drawings; ++i) slider->setValue(1 + i % 100);
  return form->history().MemoryBytes();
}

void RegisterFirstPictureBenchmark(const std::string& tool, int runs) {
  benchmark::RegisterBenchmark("start-up/first picture",
                               [tool](benchmark::State& state) {
                                 for (auto _ : state) {
                                   const double seconds = FirstPictureSeconds(tool);
                                   if (seconds < 0) {
                                     state.SkipWithError("the start-up tool failed");
                                     break;
                                   }
                                   state.SetIterationTime(seconds);
                                 }
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(runs)
      ->ReportAggregatesOnly(true);
}

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

}  // namespace kalido::bench
