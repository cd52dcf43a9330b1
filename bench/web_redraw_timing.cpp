// The browser page's redraw, natively: the same engine calls the WebAssembly module
// makes for one redraw (ReadWebRecipe, RenderRecipeRgba, the drawn points kept for
// dragging, WebGuideLines: kalido_render and kalido_guides in src/web/kalido_web.cpp),
// compiled for this machine and timed on one thread. web/tests/speed.js runs it beside
// the page in Chromium and alternates batches of the two.
//
//   kalido_web_redraw_timing --cases
// prints every page at its start values and at its heaviest settings (the page
// registry's), as JSON: [{"page", "caption", "settings", "recipe"}], each recipe in
// the page's own form.
//   kalido_web_redraw_timing
// then reads lines "<redraws> <scale> <recipe line>" and answers each with
// "<nanoseconds of the redraws> <FNV-1a of the last picture's RGBA bytes, 8 hex
// digits>", or "error <message>".
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/generators/page_registry.h"
#include "generation_timing.h"
#include "web/web_guides.h"
#include "web/web_json.h"
#include "web/web_points.h"
#include "web/web_recipe.h"
#include "web/web_render.h"

namespace kalido {
namespace {

// The recipe, drawn as the page draws it: an empty string when drawn.
struct Redraw {
  std::vector<std::uint8_t> rgba;
  WebGuideLines guides;
  WebPointDrag points;

  std::string Run(const std::string& recipe, int scale) {
    WebRecipe read = ReadWebRecipe(recipe);
    if (!read.contents) return read.error;
    if (std::string error = RenderRecipeRgba(read, scale, rgba); !error.empty()) return error;
    points.Show(std::move(*read.contents));
    guides.Update(*points.Points(), scale);
    return {};
  }
};

std::uint32_t Fnv1a(const std::vector<std::uint8_t>& bytes) {
  std::uint32_t h = 2166136261u;
  for (const std::uint8_t b : bytes) h = (h ^ b) * 16777619u;
  return h;
}

// The page's recipe of `page` with `settings`, seed 1 and, for a page that reads the
// clock, clock 1.
std::string CaseRecipe(int page, const ControlSettings& settings) {
  std::string text = "kalido-render --page " + std::to_string(page);
  for (const auto& [name, value] : settings) text += " --set " + name + "=" + value;
  text += " --seed 1";
  if (GeneratorPageAt(page).readsClock) text += " --clock 1";
  const WebRecipe read = ReadWebRecipe(text);
  if (!read.contents) throw std::runtime_error(text + ": " + read.error);
  return CanonicalRecipe(*read.contents);
}

int PrintCases() {
  std::ostringstream out;
  out << "[";
  bool first = true;
  for (const GeneratorPage& page : GeneratorPages()) {
    const int index = PageIndex(page.id);
    for (const bool heaviest : {false, true}) {
      out << (first ? "\n" : ",\n") << "{\"page\":" << index
          << ",\"caption\":" << JsonString(page.caption)
          << ",\"settings\":" << JsonString(heaviest ? "heaviest" : "start") << ",\"recipe\":"
          << JsonString(CaseRecipe(index, heaviest ? page.heaviest : ControlSettings{})) << "}";
      first = false;
    }
  }
  out << "\n]\n";
  std::fputs(out.str().c_str(), stdout);
  return 0;
}

int Serve() {
  // The page's module keeps its heap; a fresh process would otherwise map, unmap and
  // fault in the drawing's large buffers at every redraw.
  bench::SettleAllocator();
  Redraw redraw;
  long long count = 0;
  int scale = 0;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string recipe;
    if (!(in >> count >> scale) || count < 1 || !std::getline(in >> std::ws, recipe)) {
      std::printf("error expected \"<redraws> <scale> <recipe>\"\n");
    } else {
      std::string error;
      const auto start = std::chrono::steady_clock::now();
      for (long long i = 0; i < count && error.empty(); ++i) error = redraw.Run(recipe, scale);
      const auto end = std::chrono::steady_clock::now();
      if (!error.empty())
        std::printf("error %s\n", error.c_str());
      else
        std::printf("%lld %08x\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()),
                    Fnv1a(redraw.rgba));
    }
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace
}  // namespace kalido

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--cases") return kalido::PrintCases();
  if (argc == 1) return kalido::Serve();
  std::fprintf(stderr, "usage: %s [--cases]\n", argv[0]);
  return 2;
}
