// Feeds a sequence of edits into a drawing session as the window's handlers make
// them, and prints the recipe of the drawing after each: the native side of the
// browser page's sequence test (web/tests/sequence.test.js). One edit a line on
// standard input:
//   open RECIPE LINE      shows a recipe as the window opens one
//   set NAME VALUE        a control set to VALUE (its --set text)
//   page INDEX            another generator page
// and for each, one output line: the recipe of the drawing shown after it, or
// "error: ..." (then it stops).
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/attributes/attributes.h"
#include "engine/controls/control_table.h"
#include "engine/session/drawing_snapshot.h"
#include "engine/session/opened_recipe.h"
#include "engine/session/pattern_session.h"
#include "engine/session/recipe.h"
#include "engine/session/recipe_reader.h"

namespace {

using namespace kalido;

void Open(PatternSession& session, const std::string& recipe) {
  RecipeRead read = ReadRecipe(recipe);
  if (!read.contents) throw std::runtime_error(read.error);
  const DrawingSnapshot snapshot =
      SnapshotToOpen(*read.contents, std::nullopt, std::nullopt, session);
  session.SetPage(snapshot.page);
  session.controls().SetState(snapshot.controls);
  if (!ReplaySnapshot(snapshot, session)) throw std::runtime_error("the recipe draws nothing");
}

// The window's handlers: a widget whose value changes reports once and draws once;
// a slider that pushes its follower down lets the follower draw first.
void Set(PatternSession& session, const std::string& name, const std::string& text) {
  const ControlDef& def = ControlNamed(name);
  ControlValues& values = session.controls();
  const ControlState before = values.state();
  int followerBefore = 0;
  const ControlDef* follower = def.kind == ControlKind::Slider ? MaxFollowerOf(name) : nullptr;
  if (follower) followerBefore = values.Position(follower->name);
  if (values.Set(name, text) != ControlValues::SetResult::Ok)
    throw std::runtime_error("bad value " + text + " for " + name);
  if (values.state() == before) return;
  if (name.starts_with("Mask_")) session.mask().MeasureMask(ReadAttributes(values).maskInvert);
  if (follower && values.Position(follower->name) != followerBefore) session.Redraw();
  session.Redraw();
}

}  // namespace

int main() {
  PatternSession session;
  std::string line;
  while (std::getline(std::cin, line)) {
    try {
      const std::size_t space = line.find(' ');
      const std::string verb = line.substr(0, space);
      const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
      if (verb == "open") {
        Open(session, rest);
      } else if (verb == "set") {
        const std::size_t gap = rest.find(' ');
        Set(session, rest.substr(0, gap), gap == std::string::npos ? "" : rest.substr(gap + 1));
      } else if (verb == "page") {
        const int index = std::stoi(rest);
        session.SetPage(index);
        SetupPagePoints(session.points(), index);
        session.Redraw();
      } else {
        throw std::runtime_error("unknown edit " + verb);
      }
      // In the renderer's own form, as the page's links write it: the points only
      // where they left the places the page gives them.
      RunRecord run = session.currentRun();
      ControlPoints placed = ControlPoints::StartUp();
      SetupPagePoints(placed, run.page);
      run.withPoints = !(session.points() == placed);
      std::cout << RecipeText(run, session.controls(), session.points(), {}) << std::endl;
    } catch (const std::exception& e) {
      std::cout << "error: " << e.what() << std::endl;
      return 1;
    }
  }
  return 0;
}
