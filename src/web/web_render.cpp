/*
 * A recipe line becomes either JSON describing its settings or RGBA pixels. Both ways start from a
 * recipe read by ReadWebRecipe; the JSON is built without drawing, while the pixel way runs the
 * recipe and rasterizes the resulting drawing. The pixel functions report failure through the
 * returned message, and share one output buffer that the caller can pass again for the next
 * picture.
 */
#include "web/web_render.h"

#include <cstring>
#include <sstream>

#include "engine/base/decimal.h"
#include "engine/controls/control_table.h"
#include "engine/drawing/scaled_raster.h"
#include "engine/session/drawing_snapshot.h"
#include "engine/session/render_job.h"
#include "web/web_json.h"
#include "web/web_recipe.h"

namespace kalido {
namespace {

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

  std::ostringstream out;
  out << "{\"ok\":true,\"recipe\":" << JsonString(CanonicalRecipe(*read.contents))
      << ",\"page\":" << s.page << ",\"seed\":" << s.seedBefore << ",\"clock\":";
  if (s.clockRead)
    out << *s.clockRead;
  else
    out << "null";
  out << ",\"runs\":" << read.contents->runs << ",\"values\":{";
  // Filled in the same pass as the values but held apart, because its object can be written only
  // after the values object is closed.
  std::ostringstream followers;
  bool first = true, firstFollower = true;
  for (const ControlDef& d : AllControls()) {
    out << (first ? "" : ",") << JsonString(d.name) << ":" << JsonString(ValueText(d, controls));
    first = false;
    if (!d.maxFollows.empty()) {
      // The number is the present position of the slider that is followed, not the follower's own
      // position.
      followers << (firstFollower ? "" : ",") << JsonString(d.name) << ":"
                << controls.Position(d.maxFollows);
      firstFollower = false;
    }
  }
  out << "},\"sliderMax\":{" << followers.str() << "},\"points\":[";
  for (int n = 1; n <= 4; ++n) {
    const PointShape& shape = s.points.shape(n);
    out << (n > 1 ? "," : "") << "{\"left\":" << shape.left << ",\"top\":" << shape.top
        << ",\"visible\":" << (shape.visible ? "true" : "false") << "}";
  }
  out << "],\"guides\":[" << (s.points.guide1Visible ? "true" : "false") << ","
      << (s.points.guide2Visible ? "true" : "false") << "]}";
  return out.str();
}

std::string RenderRecipeRgba(const WebRecipe& read, int scale, std::vector<std::uint8_t>& rgba) {
  rgba.clear();
  // DrawingRgba checks the scale too, but testing it here refuses a bad one before the work of
  // drawing. The buffer is already empty by then, so no earlier picture is left in it.
  if (scale < 1 || scale > kMaxWebScale)
    return "the scale must be 1.." + std::to_string(kMaxWebScale);
  // The argument is taken by value, so the caller's recipe is copied and can be drawn again at
  // another scale.
  const RenderResult result = DrawWebRecipe(read);
  if (result.status != RenderStatus::Drawn || !result.drawing) return result.error;
  return DrawingRgba(*result.drawing, scale, rgba);
}

std::string DrawingRgba(const Drawing& drawing, int scale, std::vector<std::uint8_t>& rgba) {
  rgba.clear();
  if (scale < 1 || scale > kMaxWebScale)
    return "the scale must be 1.." + std::to_string(kMaxWebScale);
  ScaledPixelImage image(scale);
  RasterizeDrawingScaled(drawing, image);
  const int side = image.Side();
  // The pixels land in `rgba` itself (its storage kept from the last picture), as
  // 0xAARRGGBB words, and are turned into bytes in place.
  const std::size_t count = static_cast<std::size_t>(side) * side;
  rgba.resize(count * 4);
  image.CopyTo(reinterpret_cast<std::uint32_t*>(rgba.data()), side);
  std::uint8_t* byte = rgba.data();
  for (std::size_t i = 0; i < count; ++i, byte += 4) {
    std::uint32_t p;
    // The whole word is copied out first, since the bytes written next overwrite it. Shifting the
    // value makes the result independent of the machine's byte order: 0xFF102030 becomes 16, 32,
    // 48, 255.
    std::memcpy(&p, byte, 4);
    byte[0] = static_cast<std::uint8_t>(p >> 16);
    byte[1] = static_cast<std::uint8_t>(p >> 8);
    byte[2] = static_cast<std::uint8_t>(p);
    byte[3] = 255;
  }
  return {};
}

}  // namespace kalido
