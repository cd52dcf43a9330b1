// The engine for the browser page (web/app.js): a C interface the WebAssembly
// module exports. Strings it returns stay valid until the next call of the same
// function.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "web/web_guides.h"
#include "web/web_json.h"
#include "web/web_recipe.h"
#include "web/web_render.h"
#include "web/web_session.h"

namespace {
std::string description;
std::string sliderCaption;
std::string state;
std::string renderError;
std::vector<std::uint8_t> rgba;
kalido::WebGuideLines guides;
int side = 0;
std::string sessionRecipe;
std::string changeError;
// The page's drawing session: every edit goes on from the drawing before it.
kalido::WebSession live;

// Puts the session's drawing at `scale` into `rgba`: 0, else 1 and renderError
// says why.
int PutSessionDrawing(int scale) {
  const auto& drawing = live.session().currentDrawing();
  renderError = drawing ? kalido::DrawingRgba(*drawing, scale, rgba) : "nothing is drawn yet";
  if (!renderError.empty()) rgba.clear();
  side = renderError.empty() ? scale * 440 : 0;
  return renderError.empty() ? 0 : 1;
}
}  // namespace

extern "C" {

// The pages and controls (DescribePagesAndControls).
EMSCRIPTEN_KEEPALIVE const char* kalido_describe() {
  if (description.empty()) description = kalido::DescribePagesAndControls();
  return description.c_str();
}

// The caption slider `slider` of page `page` writes at `position`; empty for
// none.
EMSCRIPTEN_KEEPALIVE const char* kalido_slider_caption(int page, const char* slider, int position) {
  sliderCaption = kalido::SliderCaptionText(page, slider, position);
  return sliderCaption.c_str();
}

// What the page needs to know of a recipe line (RecipeStateJson).
EMSCRIPTEN_KEEPALIVE const char* kalido_read_recipe(const char* recipe) {
  try {
    state = kalido::RecipeStateJson(recipe);
  } catch (const std::exception& e) {
    state = "{\"ok\":false,\"error\":" + kalido::JsonString(e.what()) + "}";
  }
  return state.c_str();
}

// Draws `recipe` at `scale` from its own seed, apart from the page's session: 0
// when drawn (kalido_pixels, kalido_side), else 1 and kalido_render_error says
// why.
EMSCRIPTEN_KEEPALIVE int kalido_render(const char* recipe, int scale) {
  try {
    kalido::WebRecipe read = kalido::ReadWebRecipe(recipe);
    renderError = read.contents ? kalido::RenderRecipeRgba(read, scale, rgba) : read.error;
  } catch (const std::exception& e) {
    renderError = e.what();
  }
  if (!renderError.empty()) rgba.clear();
  side = renderError.empty() ? scale * 440 : 0;
  return renderError.empty() ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE const char* kalido_render_error() { return renderError.c_str(); }
EMSCRIPTEN_KEEPALIVE const std::uint8_t* kalido_pixels() { return rgba.data(); }
EMSCRIPTEN_KEEPALIVE int kalido_side() { return side; }

// The page's session (WebSession). Each call that draws returns how many
// drawings the window would have made for the same edit (0: the drawing stays),
// or -1 with kalido_render_error saying why; kalido_session_draw then puts the
// drawing shown into kalido_pixels.

// Shows a recipe line (a link, Back, Forward, an opened file) as the window
// opens a drawing: 0 when drawn, else 1.
EMSCRIPTEN_KEEPALIVE int kalido_open(const char* recipe) {
  try {
    renderError = live.Open(recipe);
  } catch (const std::exception& e) {
    renderError = e.what();
  }
  return renderError.empty() ? 0 : 1;
}

// A control of the page set to `value` (its --set text).
EMSCRIPTEN_KEEPALIVE int kalido_change(const char* name, const char* value) {
  try {
    changeError.clear();
    const int drawn = live.Change(name, value, changeError);
    if (drawn < 0) renderError = changeError;
    return drawn;
  } catch (const std::exception& e) {
    renderError = e.what();
    return -1;
  }
}

EMSCRIPTEN_KEEPALIVE int kalido_change_page(int index) { return live.ChangePage(index); }

// The colour map and mask lines of `recipe` loaded in place of the session's
// pictures.
EMSCRIPTEN_KEEPALIVE int kalido_take_pictures(const char* recipe) {
  try {
    changeError.clear();
    const int drawn = live.TakePictures(recipe, changeError);
    if (drawn < 0) renderError = changeError;
    return drawn;
  } catch (const std::exception& e) {
    renderError = e.what();
    return -1;
  }
}

// The command line of the session's drawing (the page adds its picture lines).
EMSCRIPTEN_KEEPALIVE const char* kalido_session_recipe() {
  sessionRecipe = live.Recipe();
  return sessionRecipe.c_str();
}

// The session's drawing at `scale`, as kalido_render gives a recipe's.
EMSCRIPTEN_KEEPALIVE int kalido_session_draw(int scale) { return PutSessionDrawing(scale); }

// The guide lines of the session's drawing, kalido_side() pixels a side, for
// the page to lay over it (GuideLinesRgba); null when they are those it
// returned last, which the page still shows.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* kalido_guides() {
  if (side == 0) return nullptr;
  return guides.Update(live.session().points(), side / 440) ? guides.Rgba().data() : nullptr;
}

// The mouse rules of the control points on the session's drawing, the pointer
// at window point (x, y). Down and move return 1 when the drawing changed
// (drawn once).
EMSCRIPTEN_KEEPALIVE int kalido_point_down(int tag, int ctrl, int x, int y) {
  return live.PointDown(tag, ctrl != 0, x, y) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int kalido_point_move(int tag, int x, int y) {
  return live.PointMove(tag, x, y) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void kalido_point_up() { live.PointUp(); }

}  // extern "C"
