/*
 * Reads a recipe from plain text or from an SVG's metadata, in pieces of any size. Feed gathers
 * the first bytes to decide between the two, then Process passes the input through the mode's
 * handler, which collects whole lines. The first line that is not blank becomes the snapshot and
 * the later ones may carry pictures. An error stops the reading and is kept until Finish, which
 * must come last because it handles a short input and an unended line and checks that an SVG is
 * complete. The functions at the end read a recipe in one call, work out the last of several runs
 * and extract an SVG's metadata text.
 */
#include "engine/session/recipe_reader.h"

#include <charconv>
#include <memory>
#include <vector>

#include "engine/base/base64.h"
#include "engine/base/text_excerpt.h"
#include "engine/controls/control_values.h"
#include "engine/generators/page_registry.h"
#include "engine/session/pattern_session.h"
#include "engine/session/recipe.h"
#include "engine/session/render_arguments.h"

namespace kalido {
namespace {

constexpr std::string_view kMetadataOpen = "<metadata>";
constexpr std::string_view kMetadataClose = "</metadata>";
constexpr std::string_view kSvgClose = "</svg>";
constexpr std::size_t kHeadBytes = 512;  // where an SVG says that it is one
constexpr std::string_view kNotARecipe = "not a KALIDO drawing or recipe";
constexpr std::string_view kNoRecipeInSvg =
    "this SVG holds no KALIDO recipe (it was not saved or copied by KALIDO)";
constexpr std::string_view kSvgCutShort = "the SVG file is cut short";

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The carriage return counts as blank, so lines that end in CR LF read like those that end in LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view TrimEnd(std::string_view line) {
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  return line;
}

std::string ResolveEntities(std::string_view raw) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  out.reserve(raw.size());
  // One pass from left to right: a character that was put in is not looked at again, so "&amp;lt;"
  // becomes "&lt;" and not "<". An ampersand that begins none of the five entities is copied as it
  // is.
  for (std::size_t i = 0; i < raw.size();) {
    bool resolved = false;
    if (raw[i] == '&') {
      for (const auto& [entity, ch] : kEntities) {
        if (raw.substr(i, entity.size()) != entity) continue;
        out += ch;
        i += entity.size();
        resolved = true;
        break;
      }
    }
    if (!resolved) out += raw[i++];
  }
  return out;
}

// Splits a command line into words as a shell would for these commands: blanks
// separate them, '...' and "..." keep blanks inside one ("Rays 1"), and a word that
// begins with # starts a comment to the end of the line. False for an unclosed quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words) {
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size() || line[i] == '#') return true;
    std::string word;
    while (i < line.size() && !IsBlank(line[i])) {
      const char c = line[i++];
      if (c != '\'' && c != '"') {
        word += c;
        continue;
      }
      // Quotes may open in the middle of a word, and the word goes on after they close: Point"1"=3
      // is one word, and a pair with nothing in it still makes an empty word. The other kind of
      // quote is plain text inside.
      const std::size_t close = line.find(c, i);
      if (close == std::string_view::npos) return false;
      word.append(line.substr(i, close - i));
      i = close + 1;
    }
    words.push_back(std::move(word));
  }
}

// Where `needle` ends in `bytes` when it begins in `tail` (the bytes before) or in
// `bytes`; npos when it does not occur.
std::size_t EndOf(std::string_view tail, std::string_view bytes, std::string_view needle) {
  // Only needle size - 1 bytes of the new piece are joined on, so a match here has to begin in the
  // tail. For "</svg>" with the tail "xx</s" and the piece "vg>", the match is at 2 and the result
  // 2 + 6 - 5 = 3, the position just after the tag in the piece.
  const std::string across = std::string(tail) + std::string(bytes.substr(0, needle.size() - 1));
  if (const auto at = across.find(needle); at != std::string::npos)
    return at + needle.size() - tail.size();
  if (const auto at = bytes.find(needle); at != std::string_view::npos) return at + needle.size();
  return std::string_view::npos;
}

// The last few bytes of what was seen, for a tag split between two pieces.
void KeepTail(std::string& tail, std::string_view bytes) {
  // Has to be at least one less than the longest tag searched for with EndOf; "<metadata>" needs
  // 9.
  constexpr std::size_t kKeep = 16;
  tail.append(bytes.substr(bytes.size() > kKeep ? bytes.size() - kKeep : 0));
  if (tail.size() > kKeep) tail.erase(0, tail.size() - kKeep);
}

std::string SizeText(std::size_t bytes) {
  // Megabytes are whole ones, rounded down; anything below 1 MB is given in bytes.
  return bytes >= (std::size_t{1} << 20) ? std::to_string(bytes >> 20) + " MB"
                                         : std::to_string(bytes) + " bytes";
}

// Relies on the parser's checks: the name ends in the point's digit and the value holds a comma.
// "Point3" with "12,40" sets point 3 to left 12 and top 40.
void ApplyPoint(std::string_view name, std::string_view value, ControlPoints& points) {
  const auto comma = value.find(',');
  PointShape& shape = points.shape(name[5] - '0');
  std::from_chars(value.data(), value.data() + comma, shape.left);
  std::from_chars(value.data() + comma + 1, value.data() + value.size(), shape.top);
}

}  // namespace

void RecipeReader::Fail(std::string message) {
  // The first error stays, as later ones may only follow from it.
  if (error_.empty()) error_ = std::move(message);
}

bool RecipeReader::Feed(std::string_view bytes) {
  if (failed()) return false;
  // Counted before anything is stored, so an endless input is stopped by its total size however
  // small its pieces are.
  total_ += bytes.size();
  if (total_ > kMaxRecipeInputBytes) {
    Fail("the input is larger than " + SizeText(kMaxRecipeInputBytes) +
         ", far too large for a drawing");
    return false;
  }
  if (mode_ == Mode::Head) {
    // Too little to decide on yet; if no more input comes, Finish decides on what is here.
    if (head_.size() + bytes.size() < kHeadBytes) {
      head_.append(bytes);
      return true;
    }
    // The bytes borrowed from the new piece only fill up the probe. With 500 bytes held and 100
    // arriving, 12 are borrowed, but the 500 and then the full 100 are processed, so nothing is
    // read twice or lost.
    Decide(head_ + std::string(bytes.substr(0, kHeadBytes - head_.size())));
    const std::string head = std::move(head_);
    head_.clear();
    Process(head);
  }
  Process(bytes);
  return !failed();
}

void RecipeReader::Decide(std::string_view probe) {
  const bool svg =
      probe.find("<svg") != std::string_view::npos || probe.find("<?xml") != std::string_view::npos;
  mode_ = svg ? Mode::SvgBefore : Mode::Text;
}

void RecipeReader::Process(std::string_view bytes) {
  // Goes round again only when the metadata opens, to hand the rest of the piece to the next mode;
  // the other cases use up the piece and return.
  while (!bytes.empty() && !failed()) {
    switch (mode_) {
      case Mode::Head:
        return;
      case Mode::Text:
        ProcessText(bytes);
        return;
      case Mode::SvgBefore: {
        const std::size_t end = EndOf(tail_, bytes, kMetadataOpen);
        const std::size_t closed = EndOf(tail_, bytes, kSvgClose);
        // Only a closing tag ahead of the metadata counts here. Finish uses it to tell a complete
        // SVG without a recipe from one that was cut short.
        if (closed != std::string_view::npos && (end == std::string_view::npos || closed < end))
          svgClosed_ = true;
        if (end == std::string_view::npos) {
          KeepTail(tail_, bytes);
          return;
        }
        // Bytes from before the metadata must not take part in the later search for the closing
        // tag, which uses the same tail.
        tail_.clear();
        mode_ = Mode::SvgInside;
        bytes.remove_prefix(end);
        break;
      }
      case Mode::SvgInside:
        ProcessSvgInside(bytes);
        return;
      case Mode::SvgAfter:
        ProcessSvgAfter(bytes);
        return;
    }
  }
}

void RecipeReader::ProcessText(std::string_view bytes) {
  while (!bytes.empty() && !failed()) {
    const std::size_t newline = bytes.find('\n');
    AddToLine(bytes.substr(0, newline));
    // The line's end has not arrived yet; its beginning waits in line_ for the next piece.
    if (newline == std::string_view::npos) return;
    EndLine(/*svg=*/false);
    bytes.remove_prefix(newline + 1);
  }
}

void RecipeReader::ProcessSvgInside(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size() && !failed()) {
    // Not empty from a "<" until the tag is complete. Recipe text has its own "<" written as an
    // entity, so a bare one can only begin the closing tag, and any other tag fails.
    if (!closing_.empty()) {
      // Matching "</metadata>", byte by byte across pieces.
      closing_ += bytes[i++];
      if (!StartsWith(kMetadataClose, closing_)) {
        Fail(std::string(kNoRecipeInSvg));
        return;
      }
      if (closing_.size() == kMetadataClose.size()) {
        closing_.clear();
        // The last line may end at the tag without a newline of its own.
        if (!line_.empty()) EndLine(/*svg=*/true);
        mode_ = Mode::SvgAfter;
        // The rest of this piece may already hold "</svg>", so it is searched at once.
        ProcessSvgAfter(bytes.substr(i));
        return;
      }
      continue;
    }
    const std::size_t stop = bytes.find_first_of("\n<", i);
    AddToLine(bytes.substr(i, stop == std::string_view::npos ? std::string_view::npos : stop - i));
    if (stop == std::string_view::npos) return;
    if (bytes[stop] == '\n') {
      EndLine(/*svg=*/true);
    } else {
      // assign(1, '<') rather than = "<": GCC 12 at -O3 warns of a memcpy overlap
      // that cannot happen (its -Wrestrict false positive on short literals).
      closing_.assign(1, '<');
    }
    // Steps over the newline or the "<", which is already held in closing_.
    i = stop + 1;
  }
}

void RecipeReader::ProcessSvgAfter(std::string_view bytes) {
  // What stands between the metadata and "</svg>" is skipped; only the closing tag matters, as
  // proof that the file is whole.
  if (svgClosed_) return;
  if (EndOf(tail_, bytes, kSvgClose) != std::string_view::npos) {
    svgClosed_ = true;
    return;
  }
  KeepTail(tail_, bytes);
}

void RecipeReader::AddToLine(std::string_view bytes) {
  if (failed() || bytes.empty()) return;
  const std::size_t size = line_.size() + bytes.size();
  if (size > kMaxRecipeLineBytes) {
    // Only a picture line may be longer; by now its beginning is known.
    const std::string begin = line_.substr(0, 32) + std::string(bytes.substr(0, 32));
    // Up to 32 bytes from each part are enough to recognise either prefix (15 and 10 bytes), even
    // when the prefix itself is split between two pieces.
    const bool picture = StartsWith(begin, kColorMapLine) || StartsWith(begin, kMaskLine);
    const std::size_t limit = picture ? kMaxPictureLineBytes : kMaxRecipeLineBytes;
    if (size > limit) {
      // The line has not ended, so it is not in lineNumber_ yet.
      Fail("line " + std::to_string(lineNumber_ + 1) + " of the recipe is longer than " +
           SizeText(limit) + ": " + Excerpt(begin));
      return;
    }
  }
  line_.append(bytes);
}

void RecipeReader::EndLine(bool svg) {
  if (failed()) return;
  // Blank lines count too, so that messages give the line's place in the text.
  ++lineNumber_;
  // Entities are resolved only in a whole line, since one may be split between two pieces.
  const std::string line = svg ? ResolveEntities(line_) : std::move(line_);
  // Needed in both cases: the SVG branch leaves the text in place, and a moved-from string has no
  // promised contents.
  line_.clear();
  ProcessLine(line);
}

void RecipeReader::ProcessLine(std::string_view raw) {
  const std::string_view line = TrimEnd(raw);
  if (!commandSeen_) {
    if (line.find_first_not_of(" \t") == std::string_view::npos) return;  // leading blank lines
    ReadCommandLine(line);
    commandSeen_ = true;
    return;
  }
  const auto picture = [&](std::string_view prefix, const char* what, std::string& png) {
    // An empty string means that no picture was read yet. This holds because a picture that
    // decodes to nothing is refused below.
    if (!png.empty()) return Fail(std::string("the recipe carries a second ") + what);
    const std::optional<std::string> bytes = DecodeBase64(line.substr(prefix.size()));
    if (!bytes || bytes->empty()) return Fail(std::string("the embedded ") + what + " is damaged");
    png = *bytes;
  };
  if (StartsWith(line, kColorMapLine))
    picture(kColorMapLine, "colour map", contents_.colorMapPng);
  else if (StartsWith(line, kMaskLine))
    picture(kMaskLine, "mask", contents_.maskPng);
  else if (StartsWith(line, kPictureNote))
    Fail("the drawing used a loaded picture that its recipe does not carry");
  else if (!line.empty())
    Fail("unexpected line " + std::to_string(lineNumber_) + " in the recipe: " + Excerpt(line));
}

void RecipeReader::ReadCommandLine(std::string_view line) {
  std::vector<std::string> words;
  if (!SplitWords(line, words)) return Fail("the recipe line has an unclosed quote");
  std::size_t first = 0;
  // The program's name may be bare, have a path before it ("bin/kalido-render") or be left out
  // when the line begins with an option such as --page.
  if (!words.empty() && (words[0] == "kalido-render" ||
                         (words[0].size() > 14 && words[0].ends_with("/kalido-render"))))
    first = 1;
  else if (words.empty() || !StartsWith(words[0], "--"))
    return Fail(std::string(kNotARecipe));
  // These are views into `words`, which must stay unchanged until the parser is done.
  const std::vector<std::string_view> args(words.begin() + static_cast<std::ptrdiff_t>(first),
                                           words.end());
  ParseResult parsed = ParseRenderArguments(args, ArgumentSource::Recipe);
  if (!parsed.options) return Fail(std::move(parsed.error));
  const RenderJob& job = parsed.options->job;
  const GeneratorPage& page = GeneratorPageAt(job.page);
  if (page.readsClock && !job.clock)
    return Fail(std::string(page.caption) +
                " draws from the clock: without --clock N the recipe cannot draw the same "
                "picture again");

  DrawingSnapshot& s = contents_.snapshot;
  s.page = job.page;
  s.seedBefore = job.seed;
  s.clockRead = job.clock;
  s.points = ControlPoints::StartUp();
  // The page's own point setup goes first, so that the recipe's Point settings override it.
  SetupPagePoints(s.points, s.page);
  ControlValues values;
  // Every setting was checked by the parser, in this order.
  for (const auto& [name, value] : job.sets) {
    // Points are not controls: Point1 and its like go to the snapshot's points, all other names to
    // the control values.
    if (name.size() == 6 && StartsWith(name, "Point"))
      ApplyPoint(name, value, s.points);
    else
      values.Set(name, value);
  }
  // Read after the last setting, as the snapshot keeps the state of the controls and not the
  // settings themselves.
  s.controls = ControlState::Read(values);
  contents_.runs = job.runs;
}

RecipeRead RecipeReader::Finish() {
  // An input shorter than the probe has not been processed at all until now.
  if (mode_ == Mode::Head && !failed()) {
    Decide(head_);
    const std::string head = std::move(head_);
    head_.clear();
    Process(head);
  }
  if (!failed()) {
    switch (mode_) {
      case Mode::Head:
      case Mode::Text:
        // A last line without a newline is still waiting here.
        if (!line_.empty()) EndLine(/*svg=*/false);
        if (!failed() && !commandSeen_) Fail(std::string(kNotARecipe));
        break;
      case Mode::SvgBefore:
        // With its end tag seen, the SVG is whole and just has no recipe; without it, the metadata
        // might have been in the lost part.
        Fail(std::string(svgClosed_ ? kNoRecipeInSvg : kSvgCutShort));
        break;
      case Mode::SvgInside:
        Fail(std::string(kSvgCutShort));
        break;
      case Mode::SvgAfter:
        // Even a complete recipe is refused when the SVG's end is absent, as the drawing around it
        // is then not whole.
        if (!svgClosed_)
          Fail(std::string(kSvgCutShort));
        else if (!commandSeen_)
          Fail(std::string(kNotARecipe));
        break;
    }
  }
  if (failed()) return {std::nullopt, error_};
  // The flags follow from the pictures that were really read, so they agree with what the caller
  // gets to decode.
  contents_.snapshot.pictures.colorMapLoaded = !contents_.colorMapPng.empty();
  contents_.snapshot.pictures.maskLoaded = !contents_.maskPng.empty();
  // The contents are moved out, so a reader gives its result once.
  return {std::move(contents_), {}};
}

RecipeRead ReadRecipe(std::string_view fileContents) {
  RecipeReader reader;
  // The return value is not needed, because Finish reports the same failure.
  reader.Feed(fileContents);
  return reader.Finish();
}

RecipeRead ReadRecipeFrom(const std::function<std::ptrdiff_t(char*, std::size_t)>& read) {
  RecipeReader reader;
  std::vector<char> buffer(std::size_t{64} << 10);
  while (true) {
    // `read` gives the number of bytes it stored, 0 at the end and a negative number on failure.
    const std::ptrdiff_t got = read(buffer.data(), buffer.size());
    if (got < 0) return {std::nullopt, "the input cannot be read"};
    if (got == 0) break;
    // Stops at the first error without reading the rest; Finish then returns its message.
    if (!reader.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) break;
  }
  return reader.Finish();
}

DrawingSnapshot LastOfRuns(DrawingSnapshot first, int runs) {
  if (runs <= 1) return first;
  PatternSession session;
  // Set on the session itself, so that the runs after the replayed one read the same value.
  if (first.clockRead) session.SetClock(std::make_unique<FixedSeedClock>(*first.clockRead));
  ReplaySnapshot(first, session);
  const SnapshotControls controls(first.controls);
  // The replay is the first run, so 3 runs need two more here. Each goes on from the random state
  // the one before left, which is why the last seed has to be found by drawing.
  for (int run = 1; run < runs; ++run) session.RunGenerator(first.page, controls, true);
  // Only the seed and the clock reading change; the page, controls, points and pictures are the
  // same for every run. If nothing was drawn, the snapshot goes back as it came.
  if (session.currentDrawing()) {
    first.seedBefore = session.currentRun().seedBefore;
    first.clockRead = session.currentRun().clockRead;
  }
  return first;
}

std::optional<std::string> SvgMetadataText(std::string_view svg) {
  const auto open = svg.find(kMetadataOpen);
  if (open == std::string_view::npos) return std::nullopt;
  const auto begin = open + kMetadataOpen.size();
  const auto close = svg.find(kMetadataClose, begin);
  // The closing "</svg>" is asked for after the metadata, as Finish does, so a file that was cut
  // short gives nothing.
  if (close == std::string_view::npos || svg.find(kSvgClose, close) == std::string_view::npos)
    return std::nullopt;
  return ResolveEntities(svg.substr(begin, close - begin));
}

}  // namespace kalido
