#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/session/drawing_snapshot.h"

namespace kalido {

// What a saved or copied drawing's recipe holds: its snapshot without pictures, the
// loaded pictures it carries as PNG files (empty when none was loaded), and how many
// runs its line asks for (the drawing is the last; see LastOfRuns).
struct RecipeContents {
  DrawingSnapshot snapshot;
  std::string colorMapPng;
  std::string maskPng;
  int runs = 1;
};

struct RecipeRead {
  std::optional<RecipeContents> contents;
  std::string error;  // one line naming the problem when contents is empty
};

// Bounds of what is read as a recipe. The whole input (an SVG with its shapes, a
// pasted text) is at most kMaxRecipeInputBytes; a line of the recipe at most
// kMaxRecipeLineBytes, a picture line (a PNG in base64) at most kMaxPictureLineBytes.
inline constexpr std::size_t kMaxRecipeInputBytes = std::size_t{32} << 20;
inline constexpr std::size_t kMaxRecipeLineBytes = std::size_t{16} << 10;
inline constexpr std::size_t kMaxPictureLineBytes = std::size_t{4} << 20;

// Reads the recipe of a drawing KALIDO saved or copied: an SVG whose <metadata>
// holds it, or the recipe text itself. Its first line is a kalido-render command
// (ParseRenderArguments, read as a recipe: no files, Mosaic only with --clock);
// picture lines may follow. Strict: anything else is an error, so that a recipe
// either gives back the drawing it describes or nothing.
//
// The input arrives in pieces and each line is checked as soon as it is complete,
// so a bad input fails at its first bad line without being read to its end.
class RecipeReader {
 public:
  // Takes the next bytes of the input. False once the input is known to be no
  // recipe: read no further, Finish gives the message.
  bool Feed(std::string_view bytes);
  // The end of the input: the recipe, or the message.
  RecipeRead Finish();

 private:
  enum class Mode { Head, Text, SvgBefore, SvgInside, SvgAfter };
  void Decide(std::string_view probe);
  void Process(std::string_view bytes);
  void ProcessText(std::string_view bytes);
  void ProcessSvgBefore(std::string_view bytes);
  void ProcessSvgInside(std::string_view bytes);
  void ProcessSvgAfter(std::string_view bytes);
  // Adds bytes of the current recipe line; fails a line past its bound.
  void AddToLine(std::string_view bytes);
  void EndLine(bool svg);
  void ProcessLine(std::string_view line);
  void ReadCommandLine(std::string_view line);
  void Fail(std::string message);
  bool failed() const { return !error_.empty(); }

  Mode mode_ = Mode::Head;
  std::string head_;     // the first bytes, until the kind of input is known
  std::string line_;     // the recipe line being read, as it stands in the input
  std::string tail_;     // the last bytes seen in an SVG, for a tag split between pieces
  std::string closing_;  // inside the metadata: the "</metadata>" being matched
  std::size_t total_ = 0;
  std::size_t lineNumber_ = 0;  // recipe lines completed, the command line being 1
  bool commandSeen_ = false;
  bool svgClosed_ = false;
  std::string error_;
  RecipeContents contents_;
};

// The whole input at once, through a RecipeReader.
RecipeRead ReadRecipe(std::string_view fileContents);

// Reads through `read`, which fills the buffer it is given and returns the number
// of bytes, 0 at the end or -1 when the input cannot be read; stops at the first
// bad line.
RecipeRead ReadRecipeFrom(
    const std::function<std::ptrdiff_t(char* buffer, std::size_t size)>& read);

// The snapshot of the last drawing of `runs` runs that start from `first` (a
// recipe's --runs): its seed and clock as they stood before that run. `first` must
// carry its pictures. Unchanged for one run.
DrawingSnapshot LastOfRuns(DrawingSnapshot first, int runs);

// The recipe text inside an SVG's <metadata>, entities resolved; no value when the
// SVG has none or is cut short.
std::optional<std::string> SvgMetadataText(std::string_view svg);

}  // namespace kalido
