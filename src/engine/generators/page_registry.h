#pragma once
#include <span>

#include "engine/controls/control_values.h"
#include "engine/generators/generator.h"
#include "engine/points/control_points.h"

namespace kalido {

// The generator pages in tab order; a page's index is its place in the page control
// and the renderer's --page number.
enum class PageId : int {
  Rapid,
  Liss1,
  Rays1,
  Rays2,
  ObjFill,
  RndPath,
  RndPoints,
  RndLines,
  CrvLine,
  Web,
  Liss2,
  Mosaic,
  Radial,
  NonOverlap,
  // Not a page: the number of pages. The registry's rows are checked against it when
  // it is compiled.
  Count,
};

inline constexpr int kGeneratorPageCount = static_cast<int>(PageId::Count);
inline constexpr int PageIndex(PageId id) { return static_cast<int>(id); }
// The page shown after start-up, and the renderer's default.
inline constexpr PageId kStartPage = PageId::NonOverlap;

// Reads a generator's settings from the controls, then draws them.
template <auto ReadSettings, auto Draw>
std::optional<Drawing> Generate(const ControlReader& controls, GeneratorContext& ctx) {
  return Draw(ReadSettings(controls), ctx);
}

// One row of the page registry: everything the engine, the window, the renderer,
// the tests and the benchmark need to know about a generator page. The window's
// page widgets are listed by the same PageId in ui/pages/generator_page_factory.cpp.
struct GeneratorPage {
  PageId id;
  const char* caption;     // tab caption; the renderer's --page name
  GeneratorFn generator;   // Generate<its settings reader, its drawing>
  PointSetup points;       // how the control points are shown and placed
  bool usesMask;           // sets maskColor at every run and may place by the mask
  const char* mainSlider;  // the slider that sets how many objects it draws
  // The settings at which its generator does the most work: the most objects, the
  // largest or widest ones, colours that draw two random numbers each, and the
  // placement mask where it adds a candidate search. Used by the extreme-settings
  // sweep and by the benchmark that states how long such a run may take.
  ControlSettings heaviest;
  // Its drawing depends on the clock (a reseed from it), so only a fixed --clock
  // draws it again.
  bool readsClock = false;
};

// Every generator page, in tab order: GeneratorPages()[i].id is PageId(i).
std::span<const GeneratorPage> GeneratorPages();
const GeneratorPage& GeneratorPageAt(int index);
inline const GeneratorPage& GeneratorPageAt(PageId id) { return GeneratorPageAt(PageIndex(id)); }

// Shows, hides and places the control points for generator page `index` as its
// row says; an index that names no page changes nothing. True for the setup that also
// makes the line-width label and slider follow their check box (the window does
// that part).
bool SetupPagePoints(ControlPoints& points, int index);

}  // namespace kalido
