// Plot files of every page's start and heaviest drawings.
#include "engine/plot/plot_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <tuple>

#include "engine/generators/page_registry.h"
#include "engine/session/render_job.h"

namespace kalido {
namespace {

struct PageDrawing {
  std::string name;
  Drawing drawing;
};

// Every page at its start values and at its heaviest settings.
std::vector<PageDrawing> EveryPageDrawing() {
  std::vector<PageDrawing> drawings;
  for (const GeneratorPage& page : GeneratorPages()) {
    for (const bool heaviest : {false, true}) {
      RenderJob job;
      job.page = PageIndex(page.id);
      if (heaviest) job.sets = page.heaviest;
      job.clock = 42;
      const RenderResult result = RunRenderJob(job);
      // A job without a drawing is left out rather than failed, which is why the tests below also
      // check how many drawings they really covered.
      if (!result.drawing) continue;
      drawings.push_back(
          {std::string(page.caption) + (heaviest ? " heaviest" : " start"), *result.drawing});
    }
  }
  return drawings;
}

// The pen colours the drawing sets, and the one it starts with.
std::set<Colour> PenColours(const Drawing& drawing) {
  // The initial colour is included because a drawing can put down strokes before, or without, any
  // PenColor command.
  std::set<Colour> colours = {kInitialPenColor};
  for (const Command& c : drawing.commands())
    if (c.kind == CommandKind::PenColor) colours.insert(static_cast<Colour>(c.a));
  return colours;
}

// The helper of the same name in plot_file.cpp has internal linkage, so the test needs its own;
// both must keep red in the low byte for the label comparison to hold.
std::string Hex(Colour c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu);
  return buf;
}

// Segments with their ends in a fixed order, so that direction does not count.
using Segment = std::tuple<double, double, double, double>;
std::multiset<Segment> Segments(const std::vector<PlotPath>& paths) {
  // A multiset keeps repeats, so a segment drawn twice must still be there twice after sorting.
  // Exact doubles can be compared because joining at zero tolerance and reversing move points
  // around without recomputing them.
  std::multiset<Segment> segments;
  for (const PlotPath& path : paths)
    for (std::size_t i = 0; i + 1 < path.points.size(); ++i) {
      std::pair<double, double> a{path.points[i].x, path.points[i].y};
      std::pair<double, double> b{path.points[i + 1].x, path.points[i + 1].y};
      // Pairs compare by x, then y, so (5,1)-(2,9) and (2,9)-(5,1) are both stored as (2,9)-(5,1).
      if (b < a) std::swap(a, b);
      segments.emplace(a.first, a.second, b.first, b.second);
    }
  return segments;
}

// The layers of a plot SVG, checked to be top-level groups: their labels in order,
// and how many paths each holds.
struct SvgLayer {
  std::string label;
  std::size_t paths = 0;
};
std::vector<SvgLayer> ReadLayers(const std::string& svg) {
  std::vector<SvgLayer> layers;
  std::istringstream in(svg);
  int depth = 0;
  for (std::string line; std::getline(in, line);) {
    // The reader goes line by line and recognises a tag only at the start of a line, so it relies
    // on the writer putting each group and path on a line of its own without indentation.
    if (line.rfind("<g ", 0) == 0) {
      EXPECT_EQ(depth, 0) << "a group inside a group: " << line;
      ++depth;
      EXPECT_NE(line.find("inkscape:groupmode=\"layer\""), std::string::npos) << line;
      const auto label = line.find("inkscape:label=\"");
      EXPECT_NE(label, std::string::npos) << line;
      // Skipping here leaves depth raised, which is right: the group was opened and its closing
      // line will lower it again.
      if (label == std::string::npos) continue;
      // 16 is the length of the searched text up to and including its opening quote, so the label
      // starts right behind it and runs to the next quote.
      const auto begin = label + 16;
      layers.push_back({line.substr(begin, line.find('"', begin) - begin), 0});
    } else if (line == "</g>") {
      --depth;
    } else if (line.rfind("<path ", 0) == 0) {
      EXPECT_EQ(depth, 1) << "a path outside the layers";
      // A path met before any group has already failed the depth check; the guard only keeps
      // back() off an empty vector.
      if (!layers.empty()) ++layers.back().paths;
    }
  }
  EXPECT_EQ(depth, 0);
  return layers;
}

TEST(PlotFile, EveryPageGivesOneLayerPerPenColourStrokesOnlyAndLosesNoSegment) {
  PlotOptions options;  // A4, 15 mm margins, 0.3 mm pen, fills dropped
  int withLayers = 0;
  for (const PageDrawing& page : EveryPageDrawing()) {
    SCOPED_TRACE(page.name);
    const PlotFile file = MakePlotFile(page.drawing, options, "kalido-render --page 0");
    // An assertion rather than an expectation, since without a file the checks below would only
    // add noise.
    ASSERT_EQ(file.error, "");
    const std::string& svg = file.svg;
    EXPECT_NE(svg.find("xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\""),
              std::string::npos);
    EXPECT_NE(svg.find(" width=\"210mm\" height=\"297mm\" viewBox=\"0 0 210 297\""),
              std::string::npos);
    // Strokes only.
    for (const char* shape : {"<rect", "<circle", "<ellipse", "<polygon", "<polyline", "<line"})
      EXPECT_EQ(svg.find(shape), std::string::npos) << shape;
    // Walks through each occurrence of fill= in the text; the 11 characters compared are exactly
    // fill="none", so a colour or any other value fails.
    for (std::size_t at = svg.find("fill="); at != std::string::npos;
         at = svg.find("fill=", at + 1))
      EXPECT_EQ(svg.compare(at, 11, "fill=\"none\""), 0);
    // One layer per colour, numbered from 1 in order, each a pen colour of the drawing
    // and none empty.
    const std::vector<SvgLayer> layers = ReadLayers(svg);
    const std::set<Colour> pens = PenColours(page.drawing);
    std::set<std::string> seen;
    // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(layers.size(), file.sorted.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
      const Colour colour = file.sorted[i].colour;
      EXPECT_EQ(layers[i].label, std::to_string(i + 1) + " " + Hex(colour));
      EXPECT_TRUE(pens.count(colour)) << layers[i].label;
      // insert reports false for a colour already seen, which catches a colour split over two
      // layers.
      EXPECT_TRUE(seen.insert(Hex(colour)).second) << "two layers of " << Hex(colour);
      EXPECT_GT(layers[i].paths, 0u);
      EXPECT_EQ(layers[i].paths, file.sorted[i].paths.size());
      EXPECT_NE(svg.find("stroke=\"" + Hex(colour) + "\""), std::string::npos);
    }
    // (Rapid at its heaviest settings draws a circle far outside the square: the
    // screen shows nothing of it, and neither does the plot.)
    if (!layers.empty()) ++withLayers;
    // Joining and ordering neither lose nor add a segment.
    ASSERT_EQ(file.drawn.size(), file.sorted.size());
    for (std::size_t i = 0; i < file.drawn.size(); ++i) {
      EXPECT_EQ(file.drawn[i].colour, file.sorted[i].colour);
      // Comparing inside EXPECT_TRUE keeps a failure from printing both whole sets of segments;
      // the layer number is enough to find it.
      EXPECT_TRUE(Segments(file.drawn[i].paths) == Segments(file.sorted[i].paths))
          << "layer " << i + 1;
    }
  }
  // Keeps the test from passing on drawings that all came out empty, where the loops above would
  // check nothing.
  EXPECT_GE(withLayers, 27);
}

TEST(PlotFile, SortingHalvesThePenUpTravelOfEveryHeavyDrawing) {
  PlotOptions options;
  int heavy = 0;
  for (const PageDrawing& page : EveryPageDrawing()) {
    if (page.name.find("heaviest") == std::string::npos) continue;
    const PlotFile file = MakePlotFile(page.drawing, options);
    ASSERT_EQ(file.error, "");
    // Paths and travel are summed over all layers, so one layer may gain less than half as long as
    // the whole drawing does.
    std::size_t paths = 0;
    double before = 0, after = 0;
    for (const PlotLayerStats& s : file.stats) {
      paths += s.pathsBefore;
      before += s.travelBeforeMm;
      after += s.travelAfterMm;
    }
    // With few paths the order may leave little to gain, so halving is asked only of drawings with
    // more than 300 strokes before joining.
    if (paths <= 300) continue;
    ++heavy;
    EXPECT_LE(after, before / 2) << page.name << ": " << paths << " paths, " << before
                                 << " mm before, " << after << " mm after";
  }
  // At least four drawings must have passed the threshold, or the halving check would have proved
  // too little.
  EXPECT_GT(heavy, 3);
}

TEST(PlotFile, PaperSizeWidthHeightAndViewBoxInMillimetres) {
  const Drawing drawing = *RunRenderJob(RenderJob{}).drawing;
  // Each paper is given as width then height; landscape swaps the two in the expected text, while
  // the last case is already described as wider than it is high.
  const struct {
    PaperSize paper;
    bool landscape;
    const char* size;
  } cases[] = {
      {{210, 297}, false, " width=\"210mm\" height=\"297mm\" viewBox=\"0 0 210 297\""},
      {{210, 297}, true, " width=\"297mm\" height=\"210mm\" viewBox=\"0 0 297 210\""},
      {{215.9, 279.4}, false, " width=\"215.9mm\" height=\"279.4mm\" viewBox=\"0 0 215.9 279.4\""},
      {{215.9, 279.4}, true, " width=\"279.4mm\" height=\"215.9mm\" viewBox=\"0 0 279.4 215.9\""},
      {{300, 123.5}, false, " width=\"300mm\" height=\"123.5mm\" viewBox=\"0 0 300 123.5\""},
  };
  for (const auto& c : cases) {
    PlotOptions options;
    options.paper = c.paper;
    options.landscape = c.landscape;
    const PlotFile file = MakePlotFile(drawing, options);
    ASSERT_EQ(file.error, "");
    EXPECT_NE(file.svg.find(c.size), std::string::npos) << c.size;
    // Every coordinate lies inside the margins.
    const PlotPlacement& p = *file.placement;
    for (const PlotLayer& layer : file.sorted)
      for (const PlotPath& path : layer.paths)
        for (const PlotPoint& point : path.points) {
          // The same mapping from pixels to paper that the placement describes: the square's
          // corner in millimetres plus the scaled coordinate. The 15 below is the default margin,
          // and 1e-9 allows for rounding at the edges.
          const double x = p.leftMm + point.x * p.mmPerPixel;
          const double y = p.topMm + point.y * p.mmPerPixel;
          EXPECT_GE(x, 15 - 1e-9);
          EXPECT_GE(y, 15 - 1e-9);
          EXPECT_LE(x, p.paperWidthMm - 15 + 1e-9);
          EXPECT_LE(y, p.paperHeightMm - 15 + 1e-9);
        }
  }
}

TEST(PlotFile, HatchedFillsGoIntoTheBrushColoursLayer) {
  RenderJob job;
  job.page = PageIndex(PageId::NonOverlap);
  job.sets = {{"Color_FC2", "1"}};  // random fill colours
  const Drawing drawing = *RunRenderJob(job).drawing;
  PlotOptions options;
  options.fill = PlotFill::Hatch;
  const PlotFile hatched = MakePlotFile(drawing, options);
  ASSERT_EQ(hatched.error, "");
  // The default options drop fills and leave only pen strokes, so the hatched file must have extra
  // layers for brush colours that no pen stroke uses.
  EXPECT_GT(hatched.sorted.size(), MakePlotFile(drawing, PlotOptions{}).sorted.size());
  // Hatching has to appear as stroked lines; a fill attribute holding a colour would mean that an
  // area was written as a filled shape.
  EXPECT_EQ(hatched.svg.find("fill=\"#"), std::string::npos);
}

}  // namespace
}  // namespace kalido
