/*
 * Turns parsed options into the bytes of a drawing and an exit status. RunRenderJob has two
 * routes: a recipe file is replayed in a fresh session, otherwise the chosen page's generator is
 * run with the options' settings. Both end in Encode, which writes the session's current drawing
 * in the asked format. Helpers report failure by returning a message, with an empty string for
 * success. ListControls stands apart and prints the names and ranges of the settings.
 */
#include "cli/render_job.h"

#include <QFile>
#include <charconv>
#include <memory>
#include <sstream>

#include "engine/controls/control_table.h"
#include "engine/controls/control_values.h"
#include "engine/drawing/recipe.h"
#include "engine/drawing/scaled_raster.h"
#include "engine/drawing/vector_writers.h"
#include "engine/generators/generator.h"
#include "engine/session/drawing_snapshot.h"
#include "engine/session/pattern_session.h"
#include "engine/session/recipe_reader.h"
#include "output/drawing_file_qt.h"
#include "output/picture_loader_qt.h"
#include "output/png_writer_qt.h"
#include "output/recipe_pictures_qt.h"

namespace kalido {
namespace {

// True only if the whole text is one int: "12x" stops at the x and is refused, as are an empty
// string, a leading plus or space, and a value out of range. On false, out may still have been
// written (12 in that example).
bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// "Point1".."Point4" = "LEFT,TOP". Returns false for a malformed value.
bool SetPoint(ControlPoints& points, int n, const std::string& value) {
  const auto comma = value.find(',');
  // Both numbers go into locals first, so a malformed value leaves the point untouched. The split
  // is at the first comma: "1,2,3" fails because "2,3" is no integer.
  int left = 0, top = 0;
  if (comma == std::string::npos || !ParseInt(value.substr(0, comma), left) ||
      !ParseInt(value.substr(comma + 1), top))
    return false;
  points.shape(n).left = left;
  points.shape(n).top = top;
  return true;
}

// 1 to 4 for "Point1" to "Point4", and 0 for any other name. Since 0 is false, ApplySets then
// treats the name as an ordinary control, "Point5" included.
int PointNumber(const std::string& name) {
  if (name.size() == 6 && name.rfind("Point", 0) == 0 && name[5] >= '1' && name[5] <= '4')
    return name[5] - '0';
  return 0;
}

// Applies the settings in the order given and stops at the first bad one. Those before it stay
// applied, so the caller must give up on an error.
std::string ApplySets(const RenderOptions& options, ControlValues& values, ControlPoints& points) {
  for (const auto& [name, value] : options.sets) {
    if (const int n = PointNumber(name)) {
      if (!SetPoint(points, n, value)) return "malformed value for " + name + ": " + value;
      continue;
    }
    switch (values.Set(name, value)) {
      case ControlValues::SetResult::Ok:
        break;
      case ControlValues::SetResult::UnknownName:
        return "unknown control: " + name;
      case ControlValues::SetResult::BadValue:
        return "malformed value for " + name + ": " + value;
    }
  }
  return {};
}

// Only the Svg case uses recipe and only the Png case uses scale; the other formats ignore both.
std::vector<std::uint8_t> Encode(const Drawing& drawing, OutputFormat format, int scale,
                                 const std::string& recipe) {
  switch (format) {
    case OutputFormat::Commands: {
      const std::string text = WriteCommandListing(drawing);
      return {text.begin(), text.end()};
    }
    case OutputFormat::Svg: {
      const std::string text = WriteSvg(drawing, recipe);
      return {text.begin(), text.end()};
    }
    case OutputFormat::Emf:
      return WriteEmf(drawing);
    case OutputFormat::Png: {
      ScaledPixelImage image(scale);
      RasterizeDrawingScaled(drawing, image);
      return WritePng(image);
    }
    case OutputFormat::Pdf: {
      const QByteArray pdf = WritePdf(drawing);
      return {pdf.begin(), pdf.end()};
    }
  }
  return {};
}

// The drawing of a saved or copied drawing's recipe, in `session`, and the recipe
// written again for an SVG; the message when the file holds none.
std::string ReplayRecipeFile(const std::string& path, PatternSession& session,
                             std::string& recipe) {
  QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
  if (!file.open(QIODevice::ReadOnly)) return path + ": " + file.errorString().toStdString();
  constexpr qint64 kMaxRecipeBytes = 32LL << 20;
  if (file.size() > kMaxRecipeBytes) return path + ": the file is far too large for a drawing";
  // The read has the same cap of 32 * 1,048,576 = 33,554,432 bytes, so a file that grows after the
  // size check cannot exceed it.
  const QByteArray contents = file.read(kMaxRecipeBytes);
  const RecipeRead read = ReadRecipe(std::string_view(contents.constData(), contents.size()));
  if (!read.contents) return path + ": " + read.error;
  // A copy, because read is const and the snapshot gets its pictures filled in below.
  DrawingSnapshot snapshot = read.contents->snapshot;
  std::string error;
  // The start-up colour map stands in when the recipe carries none; the mask below works the same
  // way.
  ColorMap map = ColorMap::StartUp();
  if (!read.contents->colorMapPng.empty()) {
    std::optional<ColorMap> loaded = DecodeColorMapPng(read.contents->colorMapPng, error);
    if (!loaded) return path + ": " + error;
    map = std::move(*loaded);
  }
  Mask mask = Mask::StartUp();
  if (!read.contents->maskPng.empty()) {
    std::optional<Mask> loaded = DecodeMaskPng(read.contents->maskPng, error);
    if (!loaded) return path + ": " + error;
    mask = std::move(*loaded);
  }
  // Must follow the choice of mask and come before it is shared, as the snapshot holds it as
  // const. The Mask_CB2 state comes from the recipe's own controls.
  mask.MeasureMask(SnapshotControls(snapshot.controls).Checked("Mask_CB2"));
  snapshot.colorMap = std::make_shared<const ColorMap>(std::move(map));
  snapshot.mask = std::make_shared<const Mask>(std::move(mask));
  // When the replay fails, recipe stays empty and no message is returned; RunRenderJob finds out
  // by checking for a current drawing.
  if (ReplaySnapshot(snapshot, session))
    recipe = RecipeText(session.CurrentRun(), SnapshotControls(snapshot.controls), session.points(),
                        snapshot.pictures, {read.contents->colorMapPng, read.contents->maskPng});
  return {};
}

// Loads `path` into `target` as the "From File" buttons do; the message on failure.
template <class Target>
std::string LoadPicture(const std::string& path, Target& target, bool& loaded) {
  if (path.empty()) return {};
  const PictureLoad picture = LoadPictureFile(QFile::decodeName(QByteArray::fromStdString(path)));
  if (picture.outcome == PictureLoad::Outcome::Failed)
    return path + ": " + picture.error.toStdString();
  // The flag is only ever raised. A picture that ApplyPicture does not take, or an empty path,
  // leaves it as it was.
  if (ApplyPicture(picture, target)) loaded = true;
  return {};
}

std::string LoadPictures(const RenderOptions& options, PatternSession& session) {
  // A reference into the session, so the flags set while loading are still there when the recipe
  // is written.
  PictureNotes& notes = session.pictureNotes();
  if (std::string error =
          LoadPicture(options.colorMapFile, session.colorMap(), notes.colorMapLoaded);
      !error.empty())
    return error;
  return LoadPicture(options.maskFile, session.mask(), notes.maskLoaded);
}

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Slider:
      return "slider";
    case ControlKind::CheckBox:
      return "check box";
    case ControlKind::RadioButton:
      return "radio button";
    case ControlKind::RadioGroup:
      return "radio group";
    case ControlKind::ComboBox:
      return "combo box";
    case ControlKind::SpinBox:
      return "spin box";
  }
  // After the switch for a value outside the enumerators; the cases above return for each kind
  // they name.
  return "";
}

}  // namespace

// Status 0 comes with the bytes, 1 means that no drawing was recorded, and 2 that the input was
// refused or, on the page route, that a Png or Pdf could not be encoded.
RenderOutcome RunRenderJob(const RenderOptions& options) {
  // A recipe file takes over completely: page, seed, clock, settings and picture files from the
  // options are not looked at, only format and scale.
  if (!options.recipeFile.empty()) {
    PatternSession session;
    std::string recipe;
    if (std::string error = ReplayRecipeFile(options.recipeFile, session, recipe); !error.empty())
      return {2, error, {}};
    if (!session.CurrentDrawing()) return {1, "the recipe's generator recorded no drawing", {}};
    return {0, {}, Encode(*session.CurrentDrawing(), options.format, options.scale, recipe)};
  }
  const GeneratorPage& page = GeneratorPageAt(options.page);
  if (!page.generator)
    return {2, std::string("the page \"") + page.caption + "\" has no generator yet", {}};

  PatternSession session;
  // Seed and clock have to be in place before the first run, because the generators draw their
  // numbers from them.
  session.random().set_seed(options.seed);
  if (options.clock) session.SetClock(std::make_unique<FixedSeedClock>(*options.clock));
  ControlValues values;
  // The page's own points come first, so that a PointN setting replaces them; the other way round
  // SetupPoints could undo the user's values.
  SetupPoints(session.points(), options.page);
  if (std::string error = ApplySets(options, values, session.points()); !error.empty())
    return {2, error, {}};
  if (std::string error = LoadPictures(options, session); !error.empty()) return {2, error, {}};
  // Measured after the settings and the pictures, since it depends on Mask_CB2 and on which mask
  // was loaded.
  session.mask().MeasureMask(values.Checked("Mask_CB2"));

  // All runs share one session, so the random sequence goes on from run to run: with two runs, the
  // second starts at the seed the first left behind. Only the last drawing is encoded.
  for (int run = 0; run < options.runs; ++run)
    session.RunGenerator(options.page, values, /*formVisible=*/true);
  if (!session.CurrentDrawing()) return {1, "the generator recorded no drawing", {}};
  // Loaded pictures travel inside the recipe, so that --recipe draws it again.
  const PictureNotes& pictures = session.CurrentPictures();
  EmbeddedPictures embedded;
  // Encoding the pictures is worth it only for Svg, the one format whose writer receives the
  // recipe.
  if (options.format == OutputFormat::Svg) {
    if (pictures.colorMapLoaded) embedded.colorMapPng = EncodeColorMapPng(session.colorMap());
    if (pictures.maskLoaded) embedded.maskPng = EncodeMaskPng(session.mask());
  }
  const std::string recipe =
      RecipeText(session.CurrentRun(), values, session.points(), pictures, embedded);
  std::vector<std::uint8_t> bytes =
      Encode(*session.CurrentDrawing(), options.format, options.scale, recipe);
  // Empty bytes count as a failure for these two formats only.
  if (bytes.empty() && (options.format == OutputFormat::Png || options.format == OutputFormat::Pdf))
    return {2, "could not encode the drawing", {}};
  return {0, {}, std::move(bytes)};
}

// One tab-separated line per control: name, kind, the range or group where the kind has one, and
// the start value.
std::string ListControls() {
  std::ostringstream out;
  for (const ControlDef& d : AllControls()) {
    out << d.name << "\t" << KindName(d.kind);
    if (d.kind == ControlKind::Slider) out << "\t" << d.min << ".." << d.max;
    if (d.kind == ControlKind::RadioGroup || d.kind == ControlKind::ComboBox)
      out << "\titems 0.." << d.max;
    if (d.kind == ControlKind::SpinBox) out << "\t0.." << static_cast<double>(d.spinMax);
    if (d.kind == ControlKind::RadioButton) out << "\tgroup " << d.group;
    out << "\tstart " << static_cast<double>(d.start) << "\n";
  }
  // The points are not in the control table, as ApplySets handles them apart, so they are added by
  // hand. The bounds must match PointNumber.
  for (int n = 1; n <= 4; ++n) out << "Point" << n << "\tcontrol point\tLEFT,TOP\n";
  return out.str();
}

}  // namespace kalido
