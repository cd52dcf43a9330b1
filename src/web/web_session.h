#pragma once
#include <string>
#include <string_view>

#include "engine/points/point_drag.h"
#include "engine/session/pattern_session.h"

namespace kalido {

// The browser page's live drawing session: one PatternSession for the page's life,
// into which the page pushes each change of a control, page or point as the window's
// handlers do, so that the random sequence goes on from drawing to drawing as in the
// window; a link, Back and Forward restore a recipe as the window restores a drawing
// of its history.
class WebSession {
 public:
  WebSession();

  // Shows the drawing of a recipe line (its pictures decoded by the page) as the
  // window opens one: its controls, points and pictures set, its last run replayed.
  // Empty when drawn, else why not.
  std::string Open(std::string_view recipe);

  // A control changed on the page: `text` is its new value as the renderer's --set
  // writes it. Applies it with the control's own rules and redraws as the window's
  // handlers do (none when the value stays, two when a slider carries its follower).
  // Returns how many drawings it made, or -1 with `error` set.
  int Change(std::string_view name, std::string_view text, std::string& error);
  // Another generator page: its point setup, then one redraw.
  int ChangePage(int index);
  // The pictures of `recipe` (its colour map and mask lines) loaded in place of the
  // present ones, then one redraw, as loading a picture in the window. -1 with
  // `error` set when the recipe or its pictures are not read.
  int TakePictures(std::string_view recipe, std::string& error);

  // The window's mouse rules on the control points (WebPointDrag's arguments); true
  // when the drawing changed (then redrawn once).
  bool PointDown(int tag, bool ctrl, int x, int y);
  bool PointMove(int tag, int x, int y);
  void PointUp() { PointMouseUp(drag_); }

  // The command line of the drawing shown (its picture lines are the page's).
  std::string Recipe() const;
  const PatternSession& session() const { return session_; }

 private:
  bool Redraw();
  bool Receives(int tag) const;

  PatternSession session_;
  PointDrag drag_;
};

}  // namespace kalido
