// The control points over the square: placed from the state of the recipe shown,
// and dragged by the engine's own rules (kalido_point_down, _move and _up take
// window points, as the window's mouse handlers do). Pointer events of every kind
// drive them; a press held still for LONG_PRESS_MS stands in for the Ctrl-click
// that parks Point1 or Point2, where there is no Ctrl key (a finger, a pen).

const SQUARE = 440;   // pixels of the drawing square a side
const ORIGIN = 16;    // the square's pixel (0, 0) is window point (16, 16)
const LONG_PRESS_MS = 500;
const STILL_PX = 4;   // CSS pixels a held press may wander and still count as still

const elements = [...document.querySelectorAll('#points .point')];

// Shows the points `state` shows, each at its place: the shape's top-left corner at
// window point (left, top).
export function ShowPoints(state) {
  for (const element of elements) {
    const point = state.points[Number(element.dataset.tag) - 1];
    element.hidden = !point.visible;
    element.style.left = `${(point.left - ORIGIN) * 100 / SQUARE}%`;
    element.style.top = `${(point.top - ORIGIN) * 100 / SQUARE}%`;
  }
}

// Lets the points be dragged over `square`. `shown()` is the state drawn last (no
// drag without one); `draw()` shows the drawing a drag step made in the engine's
// session.
export function AttachPointDrag(engine, square, shown, draw) {
  let drag = null;  // { tag, pointerId, clientX, clientY, at, timer }

  // The window point under the pointer, in whole pixels of the square.
  const WindowPoint = (event) => {
    const box = square.getBoundingClientRect();
    return { x: ORIGIN + Math.floor((event.clientX - box.left) * SQUARE / box.width),
             y: ORIGIN + Math.floor((event.clientY - box.top) * SQUARE / box.height) };
  };
  const DrawDragged = () => draw();
  const StopLongPress = () => {
    if (drag?.timer) clearTimeout(drag.timer);
    if (drag) drag.timer = null;
  };
  const End = (event) => {
    if (!drag || event.pointerId !== drag.pointerId) return;
    StopLongPress();
    engine._kalido_point_up();
    drag = null;
  };

  for (const element of elements) {
    const tag = Number(element.dataset.tag);
    element.addEventListener('pointerdown', (event) => {
      if (drag || !event.isPrimary || event.button !== 0 || !shown()) return;
      event.preventDefault();
      element.setPointerCapture(event.pointerId);
      const at = WindowPoint(event);
      drag = { tag, pointerId: event.pointerId, clientX: event.clientX, clientY: event.clientY,
               at, timer: null };
      if (engine._kalido_point_down(tag, event.ctrlKey ? 1 : 0, at.x, at.y)) DrawDragged();
      if (event.pointerType !== 'mouse') {
        drag.timer = setTimeout(() => {
          drag.timer = null;
          if (engine._kalido_point_down(tag, 1, drag.at.x, drag.at.y)) DrawDragged();
        }, LONG_PRESS_MS);
      }
    });
    element.addEventListener('pointermove', (event) => {
      if (!drag || event.pointerId !== drag.pointerId) return;
      event.preventDefault();
      if (Math.hypot(event.clientX - drag.clientX, event.clientY - drag.clientY) > STILL_PX)
        StopLongPress();
      drag.at = WindowPoint(event);
      if (engine._kalido_point_move(drag.tag, drag.at.x, drag.at.y)) DrawDragged();
    });
    element.addEventListener('pointerup', End);
    element.addEventListener('pointercancel', End);
    element.addEventListener('lostpointercapture', End);
    element.addEventListener('contextmenu', (event) => event.preventDefault());
  }
}
