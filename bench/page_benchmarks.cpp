#include "page_benchmarks.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <chrono>
#include <memory>
#include <optional>

#include "bench_cases.h"
#include "engine/controls/control_values.h"
#include "engine/drawing/raster.h"
#include "engine/drawing/scaled_raster.h"
#include "engine/drawing/vector_writers.h"
#include "engine/session/pattern_session.h"
#include "engine/session/render_job.h"
#include "ui/widgets/point_shape_widget.h"
#include "ui/widgets/square_view_widget.h"
#include "window_driver.h"

extern char** environ;

namespace kalido::bench {

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Generate:
      return "generate";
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
  }
  return "";
}

namespace {

constexpr double kMinTime = 0.05;  // seconds per repetition

// Everything one case needs: an engine session for "generate alone", one drawing
// of the case for the raster and SVG benchmarks, and (made on first use) a main
// window for the redraw path.
struct PreparedCase {
  explicit PreparedCase(PageCase c) : pageCase(std::move(c)) {
    RenderJob job;
    job.page = pageCase.page;
    job.sets = pageCase.settings;
    error = PrepareRender(job, session, values);
    if (error.empty() && session.RunGenerator(pageCase.page, values, true)) {
      drawing = *session.CurrentDrawing();
      svg = WriteSvg(*drawing);
    }
  }
  TForm1& Window() {
    if (!window) window = OpenWindow(pageCase);
    return *window;
  }

  PageCase pageCase;
  std::string error;  // a setting the engine refused
  ControlValues values;
  PatternSession session;
  std::optional<Drawing> drawing;
  std::string svg;
  std::unique_ptr<TForm1> window;
};

using Prepared = std::shared_ptr<PreparedCase>;

void Register(const std::string& name, Kind kind, std::function<void(benchmark::State&)> fn) {
  benchmark::RegisterBenchmark((name + "/" + KindName(kind)).c_str(),
                               [fn = std::move(fn)](benchmark::State& s) { fn(s); })
      ->Unit(benchmark::kMillisecond)
      ->MinTime(kMinTime)
      ->Repetitions(kRepetitions)
      ->ReportAggregatesOnly(true);
}

// The generator alone; the random sequence goes on from run to run as in the program.
void Generate(benchmark::State& state, PreparedCase& p) {
  for (auto _ : state) {
    const bool recorded = p.session.RunGenerator(p.pageCase.page, p.values, true);
    benchmark::DoNotOptimize(recorded);
  }
}

// The display step alone: FinishDrawing's clear and raster of one fixed drawing.
void Raster(benchmark::State& state, PreparedCase& p) {
  PixelImage image;
  for (auto _ : state) {
    image.Fill(kWhite);
    RasterizeDrawing(*p.drawing, image);
    benchmark::DoNotOptimize(image.data());
    benchmark::ClobberMemory();
  }
}

// The display step on a screen of two device pixels per pixel: 880 x 880 pixels
// by the scaled display rule.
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

// Starts `tool`; returns the seconds from just before the start to the moment it
// reports its first picture on Image1, or a negative value when it failed.
double FirstPictureSeconds(const std::string& tool) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  char* argv[] = {const_cast<char*>(tool.c_str()), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string out;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  close(fds[0]);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return -1;
  // The tool prints "first_picture_monotonic_ns=<n>", read from the same clock.
  const std::string key = "first_picture_monotonic_ns=";
  const auto at = out.find(key);
  if (at == std::string::npos) return -1;
  const long long shown = std::stoll(out.substr(at + key.size()));
  const long long started =
      std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
  return (shown - started) / 1e9;
}

}  // namespace

std::vector<CaseRow> RegisterPageBenchmarks() {
  std::vector<CaseRow> rows;
  for (const PageCase& c : PageCases()) {
    const GeneratorPage& page = GeneratorPageAt(c.page);
    auto p = std::make_shared<PreparedCase>(c);
    const std::string name = std::string(page.caption) + "/" + c.label;
    rows.push_back({name, c.heaviest, p->drawing ? p->drawing->commands().size() : 0});
    Register(name, Kind::Generate, [p](benchmark::State& s) { Generate(s, *p); });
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
  }
  return rows;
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

}  // namespace kalido::bench
