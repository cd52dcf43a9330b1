/*
 * Connects picture and recipe files on disk with the render job. For a normal render,
 * LoadRenderPictures decodes the option files into storage the caller owns and points the job at
 * them, and EmbedPicturesInRecipe gives the job a callback that packs pictures into its recipe.
 * RunRecipeFile is a separate route that reads a saved recipe, decodes its pictures and runs it.
 */
#include "cli/render_files.h"

#include <QFile>
#include <utility>

#include "engine/drawing/vector_writers.h"
#include "engine/session/recipe_reader.h"
#include "output/drawing_file_qt.h"
#include "output/picture_loader_qt.h"
#include "output/recipe_pictures_qt.h"

namespace kalido {
namespace {

// Decodes `path` into `image` when it holds a bitmap; the message on failure.
std::string LoadPicture(const std::string& path, QImage& image,
                        std::optional<SourcePicture>& source) {
  // No file named is no error: image and source stay as they were.
  if (path.empty()) return {};
  PictureLoad picture = LoadPictureFile(QFile::decodeName(QByteArray::fromStdString(path)));
  if (picture.outcome == PictureLoad::Outcome::Failed)
    return path + ": " + picture.error.toStdString();
  if (picture.outcome != PictureLoad::Outcome::Bitmap || picture.image.isNull()) return {};
  image = std::move(picture.image);
  // Taken from the caller's image after the move, not from the local picture, because the source
  // refers to the image's pixels and must not outlive them.
  source = SourceOf(image);
  return {};
}

}  // namespace

std::string LoadRenderPictures(const RenderOptions& options, RenderPictures& pictures,
                               RenderJob& job) {
  // The colour map is loaded first, and its error stops the mask from being read.
  if (std::string error = LoadPicture(options.colorMapFile, pictures.colorMap, job.colorMap);
      !error.empty())
    return error;
  return LoadPicture(options.maskFile, pictures.mask, job.mask);
}

RenderResult RunRecipeFile(const std::string& path) {
  const auto refused = [&](const std::string& why) {
    return RenderResult{RenderStatus::BadSettings, path + ": " + why, {}, {}};
  };
  QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
  if (!file.open(QIODevice::ReadOnly)) return refused(file.errorString().toStdString());
  // Read piece by piece: a bad file fails at its first bad line.
  RecipeRead read = ReadRecipeFrom([&](char* buffer, std::size_t size) {
    // QFile::read gives 0 at the end and -1 on an error, so the count has to stay signed.
    return static_cast<std::ptrdiff_t>(file.read(buffer, static_cast<qint64>(size)));
  });
  if (!read.contents) return refused(read.error);
  std::string error;
  // Stays empty when the recipe carries no colour map, which differs from one that fails to
  // decode: that refuses the whole file.
  std::optional<ColorMap> colorMap;
  if (!read.contents->colorMapPng.empty()) {
    colorMap = DecodeColorMapPng(read.contents->colorMapPng, error);
    if (!colorMap) return refused(error);
  }
  std::optional<Mask> mask;
  if (!read.contents->maskPng.empty()) {
    mask = DecodeMaskPng(read.contents->maskPng, error);
    if (!mask) return refused(error);
  }
  // Only the snapshot is moved out of the contents; the PNG bytes and the run count are separate
  // members and still intact.
  return RunRecipeJob(std::move(read.contents->snapshot), std::move(colorMap), std::move(mask),
                      {read.contents->colorMapPng, read.contents->maskPng}, read.contents->runs);
}

void EmbedPicturesInRecipe(RenderJob& job) {
  // Captures nothing, so the job can keep it for as long as it likes. A picture not noted as
  // loaded leaves its PNG bytes empty, which RunRecipeFile takes as no picture.
  job.embedPictures = [](const ColorMap& map, const Mask& mask, const PictureNotes& notes) {
    EmbeddedPictures embedded;
    if (notes.colorMapLoaded) embedded.colorMapPng = EncodeColorMapPng(map);
    if (notes.maskLoaded) embedded.maskPng = EncodeMaskPng(mask);
    return embedded;
  };
}

std::vector<std::uint8_t> EncodeDrawing(const Drawing& drawing, OutputFormat format, int scale,
                                        const std::string& recipe) {
  // The swapped order of recipe and scale selects the overload that returns a QByteArray; with the
  // order of this function it would call itself.
  const QByteArray bytes = EncodeDrawing(drawing, format, recipe, scale);
  return {bytes.begin(), bytes.end()};
}

}  // namespace kalido
