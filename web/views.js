// The window's three views of the square, as tabs under it: "Image" (the drawing),
// "Color Map" and "Placement Mask" (the mask with the red frame of its measured
// box). The views are the engine's pixels of the shown recipe's pictures, laid over
// the drawing.
const VIEWS = ['Image', 'Color Map', 'Placement Mask'];

export function MakeViews(engine, squareBox) {
  const view = document.createElement('canvas');
  view.id = 'picture-view';
  view.width = view.height = 440;
  view.hidden = true;
  squareBox.append(view);
  const tabs = document.createElement('div');
  tabs.id = 'views';
  tabs.setAttribute('role', 'tablist');
  let shown = 0;
  let recipe = null;

  function Paint() {
    view.hidden = shown === 0;
    // As in the window, the colour map lies over the control points and the mask
    // under them, where they can still be dragged.
    if (shown === 1) squareBox.append(view);
    else if (shown === 2) squareBox.querySelector('#points').before(view);
    view.classList.toggle('covering', shown === 1);
    if (shown === 0 || recipe === null) return;
    if (engine.ccall('kalido_picture_view', 'number', ['string', 'number'], [recipe, shown - 1]) !== 0) return;
    const rgba = new Uint8ClampedArray(engine.HEAPU8.buffer, engine._kalido_picture_rgba(), 440 * 440 * 4).slice();
    view.getContext('2d').putImageData(new ImageData(rgba, 440, 440), 0, 0);
  }

  const buttons = VIEWS.map((caption, index) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = caption;
    button.setAttribute('role', 'tab');
    button.addEventListener('click', () => {
      shown = index;
      buttons.forEach((b, i) => b.setAttribute('aria-selected', String(i === index)));
      Paint();
    });
    button.setAttribute('aria-selected', String(index === 0));
    return button;
  });
  tabs.append(...buttons);
  squareBox.after(tabs);
  return {
    // The recipe shown now: a view other than the drawing follows its pictures.
    Shown(text) {
      recipe = text;
      Paint();
    },
  };
}
