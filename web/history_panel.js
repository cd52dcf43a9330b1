// The history panel: the recent drawings as thumbnails, newest first, each drawn by
// the engine at scale 1 and scaled down; a click shows that drawing again.
import { ForgetAllBut, OnRecentChange, RecentDrawings } from './recent.js';

const THUMB = 110;  // CSS pixels per side

// `face`: engine, Show(recipe, finishedEdit), CurrentRecipe(), PageCaption(recipe),
// pictures (pictures.js: the pictures a recipe carries are decoded before its
// thumbnail is drawn).
export function MakeHistoryPanel(face) {
  const panel = document.createElement('section');
  panel.id = 'history-panel';
  panel.hidden = true;
  panel.setAttribute('aria-label', 'Recent drawings');
  const clear = document.createElement('button');
  clear.type = 'button';
  clear.textContent = 'Clear history';
  const list = document.createElement('ol');
  list.className = 'thumbs';
  panel.append(clear, list);

  const full = document.createElement('canvas');  // the 1x drawing before scaling
  full.width = full.height = 440;
  let pending = [];
  let drawingThumbs = false;
  // Thumbnails drawn before, by recipe, so that a new drawing draws one more only.
  const drawn = new Map();

  function DrawThumb(canvas, recipe) {
    const key = canvas.width + ' ' + recipe;
    let thumb = drawn.get(key);
    if (!thumb && face.pictures.Pending(recipe)) {
      face.pictures.Prepare(recipe).then(() => { if (canvas.isConnected) DrawThumb(canvas, recipe); }, () => {});
      return;
    }
    if (!thumb) {
      const engine = face.engine;
      // Drawn as for saving, which leaves the shown drawing's points, the ones the
      // next drag moves, as they are.
      if (engine.ccall('kalido_render_for_save', 'number', ['string', 'number'], [recipe, 1]) !== 0)
        return;
      const rgba = new Uint8ClampedArray(engine.HEAPU8.buffer, engine._kalido_file_data(), 440 * 440 * 4);
      full.getContext('2d').putImageData(new ImageData(rgba.slice(), 440, 440), 0, 0);
      const context = canvas.getContext('2d');
      context.imageSmoothingQuality = 'high';
      context.drawImage(full, 0, 0, canvas.width, canvas.height);
      thumb = context.getImageData(0, 0, canvas.width, canvas.height);
      drawn.set(key, thumb);
    }
    canvas.getContext('2d').putImageData(thumb, 0, 0);
  }

  // Draws the waiting thumbnails a few at a time, so the page stays responsive.
  function DrawSome() {
    const until = performance.now() + 12;
    while (pending.length && performance.now() < until) {
      const [canvas, recipe] = pending.shift();
      if (canvas.isConnected) DrawThumb(canvas, recipe);
    }
    if (pending.length) setTimeout(DrawSome, 0);
    else {
      drawingThumbs = false;
      panel.dataset.ready = '1';
    }
  }

  function Fill() {
    if (panel.hidden) return;
    delete panel.dataset.ready;
    const canvasSide = THUMB * Math.min(4, Math.max(1, Math.ceil(window.devicePixelRatio || 1)));
    const current = face.CurrentRecipe();
    pending = [];
    list.replaceChildren();
    const recent = RecentDrawings();
    const listed = new Set(recent.map((e) => canvasSide + ' ' + e.recipe));
    for (const key of drawn.keys()) if (!listed.has(key)) drawn.delete(key);
    for (const { recipe, time } of recent) {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'thumb';
      button.title = recipe;
      button.dataset.recipe = recipe;
      if (recipe === current) button.setAttribute('aria-current', 'true');
      const canvas = document.createElement('canvas');
      canvas.width = canvas.height = canvasSide;
      const caption = document.createElement('span');
      caption.textContent = face.PageCaption(recipe) + ', ' + new Date(time).toLocaleTimeString();
      button.append(canvas, caption);
      button.addEventListener('click', () => face.Show(recipe, true));
      item.append(button);
      list.append(item);
      pending.push([canvas, recipe]);
    }
    if (!drawingThumbs) {
      drawingThumbs = true;
      setTimeout(DrawSome, 0);
    }
  }

  clear.addEventListener('click', () => ForgetAllBut(face.CurrentRecipe()));
  OnRecentChange(Fill);
  return {
    panel,
    Toggle() {
      panel.hidden = !panel.hidden;
      Fill();
      return !panel.hidden;
    },
    Fill,
  };
}
