#include "web/web_render.h"

#include <optional>
#include <sstream>
#include <utility>

#include "engine/base/decimal.h"
#include "engine/controls/control_table.h"
#include "engine/drawing/scaled_raster.h"
#include "engine/generators/page_registry.h"
#include "engine/session/drawing_snapshot.h"
#include "engine/session/recipe.h"
#include "engine/session/recipe_reader.h"
#include "engine/session/render_job.h"
#include "web/web_json.h"

namespace kalido {
namespace {

struct WebRecipe {
  std::optional<RecipeContents> contents;
  std::string error;
};

// The recipe as the renderer's --recipe reads it; pictures inside it are PNG files,
// which the engine cannot decode, so such a recipe is refused.
WebRecipe ReadWebRecipe(std::string_view text) {
  RecipeRead read = ReadRecipe(text);
  if (!read.contents) return {std::nullopt, std::move(read.error)};
  if (!read.contents->colorMapPng.empty() || !read.contents->maskPng.empty())
    return {std::nullopt, "the recipe carries pictures, which need the desktop program"};
  return {std::move(read.contents), {}};
}

std::string ValueText(const ControlDef& d, const ControlReader& controls) {
  switch (d.kind) {
    case ControlKind::Slider:
      return std::to_string(controls.Position(d.name));
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      return controls.Checked(d.name) ? "1" : "0";
    case ControlKind::RadioGroup:
    case ControlKind::ComboBox:
      return std::to_string(controls.ItemIndex(d.name));
    case ControlKind::SpinBox:
      return FormatDecimal(controls.Value(d.name));
  }
  return "0";
}

std::string ErrorJson(const std::string& error) {
  return "{\"ok\":false,\"error\":" + JsonString(error) + "}";
}

}  // namespace

std::string RecipeStateJson(std::string_view recipe) {
  const WebRecipe read = ReadWebRecipe(recipe);
  if (!read.contents) return ErrorJson(read.error);
  const DrawingSnapshot& s = read.contents->snapshot;
  const SnapshotControls controls(s.controls);
  ControlPoints startPoints = ControlPoints::StartUp();
  SetupPagePoints(startPoints, s.page);
  const RunRecord run{s.page, s.seedBefore, s.clockRead, !(s.points == startPoints)};
  std::string canonical = RecipeText(run, controls, s.points, s.pictures);
  if (read.contents->runs > 1) canonical += " --runs " + std::to_string(read.contents->runs);

  std::ostringstream out;
  out << "{\"ok\":true,\"recipe\":" << JsonString(canonical) << ",\"page\":" << s.page
      << ",\"seed\":" << s.seedBefore << ",\"clock\":";
  if (s.clockRead)
    out << *s.clockRead;
  else
    out << "null";
  out << ",\"runs\":" << read.contents->runs << ",\"values\":{";
  std::ostringstream followers;
  bool first = true, firstFollower = true;
  for (const ControlDef& d : AllControls()) {
    out << (first ? "" : ",") << JsonString(d.name) << ":" << JsonString(ValueText(d, controls));
    first = false;
    if (!d.maxFollows.empty()) {
      followers << (firstFollower ? "" : ",") << JsonString(d.name) << ":"
                << controls.Position(d.maxFollows);
      firstFollower = false;
    }
  }
  out << "},\"sliderMax\":{" << followers.str() << "}}";
  return out.str();
}

std::string RenderRecipeRgba(std::string_view recipe, int scale, std::vector<std::uint8_t>& rgba) {
  rgba.clear();
  if (scale < 1 || scale > kMaxWebScale)
    return "the scale must be 1.." + std::to_string(kMaxWebScale);
  WebRecipe read = ReadWebRecipe(recipe);
  if (!read.contents) return read.error;
  const RenderResult result = RunRecipeJob(std::move(read.contents->snapshot), std::nullopt,
                                           std::nullopt, {}, read.contents->runs);
  if (result.status != RenderStatus::Drawn || !result.drawing) return result.error;
  ScaledPixelImage image(scale);
  RasterizeDrawingScaled(*result.drawing, image);
  const int side = image.Side();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side);
  image.CopyTo(pixels.data(), side);
  rgba.resize(pixels.size() * 4);
  std::size_t i = 0;
  for (const std::uint32_t p : pixels) {  // 0xAARRGGBB
    rgba[i++] = static_cast<std::uint8_t>(p >> 16);
    rgba[i++] = static_cast<std::uint8_t>(p >> 8);
    rgba[i++] = static_cast<std::uint8_t>(p);
    rgba[i++] = 255;
  }
  return {};
}

}  // namespace kalido
