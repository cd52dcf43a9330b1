// What the page offers for timing it (web/tests/speed.js): the mark
// 'kalido-first-picture' when its first picture is on the canvas, the mark
// 'kalido-first-frame' when the frame after the one that shows it begins, and
// window.kalidoRedraw(), which draws the drawing shown again (the engine's drawing,
// its raster and the pixels put on the canvases) and returns whether it did.

const FIRST_PICTURE = 'kalido-first-picture';

// Called once a drawing is on the canvas.
export function NoteDrawn() {
  if (performance.getEntriesByName(FIRST_PICTURE).length > 0) return;
  performance.mark(FIRST_PICTURE);
  // The next frame's callbacks run before it is painted; the one after them begins
  // once the picture's frame is done.
  requestAnimationFrame(() => requestAnimationFrame(() => performance.mark('kalido-first-frame')));
}

export function ExposeRedraw(redraw) {
  window.kalidoRedraw = redraw;
}
