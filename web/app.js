// The browser page: shows a recipe line (the location's link, else the start-up
// picture) with the engine compiled to WebAssembly, builds the chosen page's
// controls and those of the Line Width, Color and Mask pages from the engine's
// description of its controls, and pushes every edit (controls, page, control
// points, pictures) into the engine's drawing session, which draws as the window
// does and goes on with its random numbers from drawing to drawing.
import createKalido from './kalido.js';
import { AttachPointDrag, ShowPoints } from './points.js';
import { BuildAttributeControls } from './attribute_controls.js';
import { BuildPageControls, PageCaptions } from './page_controls.js';
import { StartKeeping } from './keeping.js';
import { StartFiles } from './files.js';
import { MakeHistoryPanel } from './history_panel.js';
import { StartOffline } from './offline.js';
import { ExposeRedraw, NoteDrawn } from './timing.js';
import { MakePictures, WithPicture } from './pictures.js';
import { PictureButtons } from './picture_controls.js';
import { MakeViews } from './views.js';
import { PICTURE_KINDS, SplitPictureNotes } from './link_pictures.js';

// What kalido-render draws without arguments past these: the start-up picture.
const START_RECIPE = 'kalido-render --page 13 --runs 11';

// The WebAssembly index.html began to compile, else (none, or it failed) the module's
// own loading.
async function EngineOptions() {
  const compiled = await window.kalidoWasm?.catch(() => null);
  if (!compiled) return {};
  return {
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance));
      return {};
    },
  };
}

const engine = await createKalido(await EngineOptions());
const description = JSON.parse(engine.UTF8ToString(engine._kalido_describe()));

const canvas = document.getElementById('square');
const guideCanvas = document.getElementById('guides');
const message = document.getElementById('message');
const pageSelect = document.getElementById('page');
const pageControls = document.getElementById('page-controls');
const attributeControls = document.getElementById('attribute-controls');
const controlForm = document.getElementById('controls');
const recipeLink = document.getElementById('recipe-link');

let current = null;  // the engine's reading of the recipe drawn last

// The engine reads a recipe line of at most 16 KiB (the picture lines that may follow
// have their own bound); a longer line is refused here, before it is copied to the
// module's stack.
const MAX_RECIPE_CHARS = 16 * 1024;

// The recipe's first line, the command, and the lines that follow it.
function CommandLine(text) {
  const end = text.indexOf('\n');
  return end < 0 ? [text, ''] : [text.slice(0, end), text.slice(end)];
}

function ReadRecipe(text) {
  if (CommandLine(text)[0].length > MAX_RECIPE_CHARS)
    return { ok: false, error: `the recipe is longer than ${MAX_RECIPE_CHARS} characters` };
  const pointer = engine.ccall('kalido_read_recipe', 'number', ['string'], [text]);
  return JSON.parse(engine.UTF8ToString(pointer));
}

// Device pixels per CSS pixel, rounded up: the engine draws at a whole scale and
// CSS scales a fractional ratio down.
function DrawingScale() {
  return Math.min(4, Math.max(1, Math.ceil(window.devicePixelRatio || 1)));
}

function ShowMessage(text) {
  message.textContent = text;
  message.hidden = false;
  document.body.dataset.state = 'error';
}

// Puts side x side RGBA pixels of the module's memory at `start` on `target`, which
// keeps its size (and its pixels until then) when that does not change. The pixels
// are a view of the module's memory, made after the engine's call: a memory grown
// since an earlier view leaves that view empty.
function PutPixels(target, start, side) {
  if (target.width !== side || target.height !== side) {
    target.width = side;
    target.height = side;
  }
  const rgba = new Uint8ClampedArray(engine.HEAPU8.buffer, start, side * side * 4);
  target.getContext('2d').putImageData(new ImageData(rgba, side, side), 0, 0);
}

const EngineError = () => engine.UTF8ToString(engine._kalido_render_error());

// Draws `state` (a successful ReadRecipe) on the square from its own seed, apart
// from the session (the timing hook's redraw); false with the message shown when
// the engine declines.
function Draw(state) {
  if (engine.ccall('kalido_render', 'number', ['string', 'number'], [state.recipe, DrawingScale()]) !== 0) {
    ShowMessage('This recipe cannot be drawn: ' + EngineError());
    return false;
  }
  PutDrawing(state);
  return true;
}

// Puts the session's drawing, whose recipe `state` reads, on the square.
function DrawSession(state) {
  if (engine._kalido_session_draw(DrawingScale()) !== 0) {
    ShowMessage('This recipe cannot be drawn: ' + EngineError());
    return false;
  }
  PutDrawing(state);
  return true;
}

// The pixels the engine drew last, its guide lines and the points of `state`.
function PutDrawing(state) {
  const side = engine._kalido_side();
  PutPixels(canvas, engine._kalido_pixels(), side);
  // The guide lines lie over the drawing as in the window; the drawing's own pixels
  // stay those of the renderer's PNG. The engine hands them over only when they
  // changed.
  const guides = engine._kalido_guides();
  if (guides !== 0) PutPixels(guideCanvas, guides, side);
  ShowPoints(state);
  message.hidden = true;
  current = state;
  recipeLink.href = '#recipe=' + encodeURIComponent(state.recipe);
  canvas.dataset.recipe = state.recipe;
  document.body.dataset.state = 'drawn';
  NoteDrawn();
}

// Reads and draws a recipe; `writeHash` puts the drawn recipe into the location
// without a new history entry. The pictures it carries are decoded first: then it
// returns a promise of the drawing.
// `recordedCaptions`, the captions kept with an entry of the browser's history, are
// shown in place of those the changed sliders write.
function Show(text, writeHash, recordedCaptions = null) {
  const { recipe, missing } = SplitPictureNotes(text);
  if (!pictures.Pending(recipe)) {
    ShowDecoded(recipe, writeHash, missing, recordedCaptions);
    return;
  }
  const asked = ++pictureRequests;
  return pictures.Prepare(recipe).then(() => {
    if (asked === pictureRequests) ShowDecoded(recipe, writeHash, missing, recordedCaptions);
  }, (error) => ShowMessage('This recipe cannot be drawn: ' + error.message));
}
let pictureRequests = 0;

function ShowDecoded(text, writeHash, missing, recordedCaptions) {
  const state = ReadRecipe(text);
  if (!state.ok) {
    ShowMessage('This recipe cannot be drawn: ' + state.error);
    return;
  }
  // As the window opens a drawing: its controls set, its last run made again.
  if (engine.ccall('kalido_open', 'number', ['string'], [state.recipe]) !== 0) {
    ShowMessage('This recipe cannot be drawn: ' + EngineError());
    return;
  }
  if (!DrawSession(state)) return;
  Shown(state, writeHash, recordedCaptions);
  // A link without a picture too large for it: the page asks for the picture.
  pictureAsked = missing.length > 0;
  SayPicture(missing.map((k) => `This drawing was made with a loaded ${k.what} that its link does not ` +
      `carry: load the same picture on the ${k.page} page.`).join(' '), missing.length > 0);
}

// The drawing shown and its controls: built anew, the one in use keeping the focus
// so that keys go on moving it; while a slider is dragged, only set to the values.
function Shown(state, writeHash, recordedCaptions = null) {
  captions.Shown(state, recordedCaptions);
  if (draggedSlider) {
    SyncControls(state);
  } else {
    const focused = FocusKey(document.activeElement);
    BuildControls(state);
    if (focused) {
      const again = [...controlForm.querySelectorAll('input, select')].find((e) => FocusKey(e) === focused);
      again?.focus();
    }
  }
  keeping.Shown(state.recipe, writeHash);
  views.Shown(state.recipe);
}

// The sliders and captions at the values of `state`, the elements kept.
function SyncControls(state) {
  for (const input of controlForm.querySelectorAll('input[type=range]')) {
    input.max = state.sliderMax[input.name] ?? controlsByName.get(input.name).max;
    input.value = state.values[input.name];
    if (input.nextElementSibling instanceof HTMLOutputElement) input.nextElementSibling.value = input.value;
  }
  for (const element of controlForm.querySelectorAll('[data-item]'))
    element.textContent = captions.Text({ name: element.dataset.item, text: element.textContent });
}

// The session drew `drawn` times after an edit (none: the drawing stays; -1: it was
// refused): shows its drawing, whose recipe is the session's command line and the
// picture lines `pictureLines` (the shown recipe's by default).
function ShowSession(drawn, pictureLines = null) {
  if (drawn < 0) {
    ShowMessage('This edit cannot be drawn: ' + EngineError());
    return;
  }
  if (drawn === 0 || !current) return;
  const command = engine.UTF8ToString(engine._kalido_session_recipe());
  const recipe = command + (pictureLines ?? CommandLine(current.recipe)[1]);
  const state = ReadRecipe(recipe);
  if (!state.ok) {
    ShowMessage('This recipe cannot be drawn: ' + state.error);
    return;
  }
  if (!DrawSession(state)) return;
  pictureAsked = false;
  Shown(state, true);
}
// The drawing shown came from a link that could not carry its picture, which the page
// asked for: loading it shows that drawing.
let pictureAsked = false;

function FocusKey(element) {
  if (!element || !controlForm.contains(element) || !element.name) return null;
  return element.name + '\n' + (element.type === 'radio' ? element.value : '');
}

// A control set on the page, pushed into the session as the window's widget reports it.
function Change(name, value) {
  if (!current) return;
  ShowSession(engine.ccall('kalido_change', 'number', ['string', 'string'], [name, String(value)]));
}

// Another page: the session sets up its control points and draws, as the window does.
function ChangePage(index) {
  if (!current) return;
  ShowSession(engine._kalido_change_page(Number(index)));
}

// A slider held by the pointer: its drawings update the controls in place, so that
// the drag goes on.
let draggedSlider = null;
controlForm.addEventListener('pointerdown', (event) => {
  if (event.target instanceof HTMLInputElement && event.target.type === 'range') draggedSlider = event.target;
});
for (const type of ['pointerup', 'pointercancel'])
  document.addEventListener(type, () => {
    if (!draggedSlider) return;
    draggedSlider = null;
    if (current) BuildControls(current);
  });

function BuildControls(state) {
  pageSelect.value = String(state.page);
  pageControls.replaceChildren(...BuildPageControls(description.pages[state.page], controlsByName,
                                                    state, Change, captions));
  attributeControls.replaceChildren(...BuildAttributeControls(controlsByName, state, Change,
      (kind, page) => PictureButtons(kind, page, LoadPicture, SayPicture)));
}

const controlsByName = new Map(description.controls.map((c) => [c.name, c]));
const captions = PageCaptions(engine, description.pages, controlsByName);

// Colour map and mask pictures (pictures.js): what a load says stays under the
// attribute pages, which are built anew at every drawing.
const pictures = MakePictures(engine);
const pictureStatus = document.createElement('p');
pictureStatus.id = 'picture-status';
pictureStatus.setAttribute('role', 'status');
attributeControls.after(pictureStatus);
const views = MakeViews(engine, document.querySelector('.square-box'));

function SayPicture(text, isError = false) {
  pictureStatus.textContent = text;
  pictureStatus.classList.toggle('error', isError);
}

async function LoadPicture(kind, blob, name) {
  const what = PICTURE_KINDS[kind].what;
  SayPicture(`Loading the ${what}…`);
  const loaded = await pictures.Load(kind, blob, name);
  if (loaded.error) {
    SayPicture(`Cannot load "${name}" as the ${what}: ${loaded.error}`, true);
    return;
  }
  if (loaded.ignored) {
    SayPicture(`"${name}" is no bitmap: the ${what} stays as it was.`);
    return;
  }
  if (!current) return;
  const recipe = WithPicture(current.recipe, kind, loaded.base64);
  if (pictureAsked) {
    // The picture a link asked for: its drawing, from its own seed.
    await Show(recipe, true);
  } else {
    // As the window loads a picture: the session takes it and draws on.
    if (pictures.Pending(recipe)) await pictures.Prepare(recipe);
    if (!current) return;
    ShowSession(engine.ccall('kalido_take_pictures', 'number', ['string'], [recipe]),
                CommandLine(recipe)[1]);
  }
  SayPicture(`Loaded "${name}" as the ${what}.` + (loaded.note
      ? ' The browser decoded it: its pixels may differ from the desktop program\'s.' : ''));
}

for (const page of description.pages) pageSelect.add(new Option(page.caption, String(page.index)));
pageSelect.addEventListener('change', () => ChangePage(pageSelect.value));
controlForm.addEventListener('submit', (event) => event.preventDefault());
AttachPointDrag(engine, canvas, () => current, () => ShowSession(1));

// The location, the browser's history and files: keeping.js, files.js.
const CurrentRecipe = () => current?.recipe ?? null;
const keeping = StartKeeping({ Show, ShowMessage, startRecipe: START_RECIPE, Captions: captions.Record });
const historyPanel = MakeHistoryPanel({
  engine, Show, CurrentRecipe, pictures,
  PageCaption: (recipe) => description.pages[Number(/--page (\d+)/.exec(recipe)?.[1])]?.caption ?? '',
});
StartFiles({ engine, CurrentRecipe, Open: (recipe) => Show(recipe, true), ToggleHistory: historyPanel.Toggle,
             PreparePictures: (bytes) => pictures.Prepare(new TextDecoder().decode(bytes)) },
           document.getElementById('keeping'));
document.querySelector('.drawing-side').append(historyPanel.panel);
// The service worker fetches every file of the site at once: it starts after the
// first picture, which it would otherwise hold up.
keeping.FollowLocation().finally(StartOffline);
ExposeRedraw(() => current !== null && Draw(current));
