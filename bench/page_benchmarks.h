#pragma once
#include <functional>
#include <string>
#include <vector>

namespace kalido::bench {

// Each measurement runs this many times; the table shows the median.
inline constexpr int kRepetitions = 7;

// What one benchmark of the table measures; the benchmark's name is
// "<kind name>/<page caption>/<case label>", e.g. "generate/window/Radial/heaviest".
enum class Kind {
  GeneratePlain,     // the generator alone, in a process without Qt
  GenerateWindow,    // the same in this process, with a shown window painted before the runs
  GeneratePortable,  // the generator with the portable extended real, in a process of its own
  Raster,
  Raster2x,
  Redraw,
  Redraw2x,
  SliderStep,
  SvgRender,
  SvgLoadRender,
  Drag,
  Paint,
  FirstPicture,
  Restore
};
const char* KindName(Kind kind);

// One row of the table as the benchmarks were registered.
struct CaseRow {
  std::string name;  // "<page caption>/<case label>"
  bool heaviest = false;
  bool startOrHeaviest = false;  // label "defaults" or "heaviest": held to the fill limit
  std::size_t commands = 0;      // commands of the drawing the raster benchmarks play
};

// The memory the window's history holds after `drawings` redraws (of the Web page,
// whose entries are as large as any: an entry keeps state, not the drawing).
std::size_t HistoryBytesAfter(int drawings);
// The name of one benchmark of the table.
std::string BenchmarkName(Kind kind, const std::string& row);

// Registers generate, raster, redraw and SVG benchmarks for every page case that
// has a generator, and a drag step on each Rays page. Needs a QApplication.
// `self` is this program's file, started in its plain mode for generate/plain;
// `portable` the program that times the generators with the portable extended real,
// for generate/portable on the start-up and heaviest cases.
std::vector<CaseRow> RegisterPageBenchmarks(const std::string& self, const std::string& portable);

// The median of `values`, or -1 when there are none.
double Median(std::vector<double> values);

// Registers the start-up measurement: `tool` is started as a whole process
// `runs` times and reports when its first picture is on Image1.
void RegisterFirstPictureBenchmark(const std::string& tool, int runs);

}  // namespace kalido::bench
