// Saving, copying and opening drawings on the page. Saved SVG, EMF and PDF files are the
// bytes kalido-render writes for the same recipe; PNG files hold the engine's own
// pixels at 1x to 10x (the renderer encodes PNG with another encoder, so their
// bytes differ while their pixels are the same).
import { DrawingFragment, ReadLink, ShortLink } from './link.js';

const SAVE_CHOICES = [
  ['svg', 'SVG (with its recipe)'],
  ['pdf', 'PDF'],
  ['emf', 'EMF'],
  ['png1', 'PNG 1× (440 × 440)'],
  ['png2', 'PNG 2× (880 × 880)'],
  ['png4', 'PNG 4× (1760 × 1760)'],
  ['png10', 'PNG 10× (4400 × 4400)'],
];

const MIME = { svg: 'image/svg+xml', pdf: 'application/pdf', emf: 'image/emf', png: 'image/png' };

// A file name made of the page and the seed, as the window suggests: "web-seed7.svg".
export function SuggestedFileName(pageCaption, seed, extension) {
  let stem = '';
  let gap = false;
  for (const c of pageCaption.toLowerCase()) {
    if (!/[a-z0-9]/.test(c)) {
      gap = true;
      continue;
    }
    if (gap && stem) stem += '-';
    gap = false;
    stem += c;
  }
  return `${stem || 'drawing'}-seed${seed}.${extension}`;
}

function Button(text, title) {
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = text;
  if (title) button.title = title;
  return button;
}

// `face`: engine, CurrentRecipe(), Open(recipe) (shows an opened drawing as a new
// entry of the history), ToggleHistory(), PreparePictures(bytes) (decodes the
// pictures a file's recipe carries).
export function StartFiles(face, toolbar) {
  const { engine } = face;
  const copy = Button('Copy', 'Copy the drawing: PNG, SVG and its link (Ctrl+C)');
  copy.id = 'copy';
  const saveChoice = document.createElement('select');
  saveChoice.id = 'save-format';
  saveChoice.setAttribute('aria-label', 'Save as');
  for (const [value, text] of SAVE_CHOICES) saveChoice.add(new Option(text, value));
  const save = Button('Save', 'Save the drawing in the chosen format (Ctrl+S)');
  save.id = 'save';
  const open = Button('Open…', 'Open a saved drawing: its SVG or recipe (Ctrl+O, or drop or paste it)');
  open.id = 'open';
  const historyButton = Button('History', 'Recent drawings (Ctrl+H)');
  historyButton.id = 'history';
  historyButton.setAttribute('aria-expanded', 'false');
  const status = document.createElement('p');
  status.id = 'file-status';
  status.setAttribute('role', 'status');
  toolbar.append(copy, saveChoice, save, open, historyButton, status);

  function Say(text, isError = false) {
    status.textContent = text;
    status.classList.toggle('error', isError);
  }

  // What the engine says of a recipe line: { ok, recipe, page, seed } or { ok, error }.
  function Facts(recipe) {
    return JSON.parse(engine.UTF8ToString(
        engine.ccall('kalido_recipe_facts', 'number', ['string'], [recipe])));
  }

  function EngineBytes() {
    return new Uint8Array(engine.HEAPU8.buffer, engine._kalido_file_data(), engine._kalido_file_size()).slice();
  }

  function EncodeFile(recipe, format) {
    if (engine.ccall('kalido_encode_file', 'number', ['string', 'string'], [recipe, format]) !== 0)
      throw new Error(engine.UTF8ToString(engine._kalido_file_error()));
    return EngineBytes();
  }

  // The engine's PNG file of `recipe` at `scale`, the renderer's bytes, as a blob.
  async function PngBlob(recipe, scale) {
    if (engine.ccall('kalido_encode_png', 'number', ['string', 'number'], [recipe, scale]) !== 0)
      throw new Error(engine.UTF8ToString(engine._kalido_file_error()));
    return new Blob([EngineBytes()], { type: MIME.png });
  }

  function Download(blob, name) {
    const url = URL.createObjectURL(blob);
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60_000);
  }

  async function Save() {
    const recipe = face.CurrentRecipe();
    if (!recipe) return;
    const choice = saveChoice.value;
    const format = choice.startsWith('png') ? 'png' : choice;
    try {
      const facts = Facts(recipe);
      if (!facts.ok) throw new Error(facts.error);
      const name = SuggestedFileName(facts.page, facts.seed, format);
      const blob = format === 'png'
          ? await PngBlob(recipe, Number(choice.slice(3)))
          : new Blob([EncodeFile(recipe, format)], { type: MIME[format] });
      Download(blob, name);
      Say(`Saved "${name}".`);
    } catch (error) {
      Say('Could not save the drawing: ' + error.message, true);
    }
  }

  function LinkText(hash) {
    return location.origin + location.pathname + location.search + hash;
  }

  // Puts the drawing on the clipboard: its PNG, its SVG where the browser takes
  // one, and its link as text. Called straight from the click or key, as browsers
  // allow writing only then; the contents follow as promises.
  async function Copy() {
    const recipe = face.CurrentRecipe();
    if (!recipe) return;
    const items = {
      'text/plain': ShortLink(recipe).then((hash) => new Blob([LinkText(hash)], { type: 'text/plain' })),
      'image/png': PngBlob(recipe, 1),
    };
    const svgToo = typeof ClipboardItem.supports === 'function' && ClipboardItem.supports(MIME.svg);
    try {
      if (svgToo) items[MIME.svg] = Promise.resolve(new Blob([EncodeFile(recipe, 'svg')], { type: MIME.svg }));
      await navigator.clipboard.write([new ClipboardItem(items)]);
      Say(svgToo ? 'Copied the drawing as PNG, SVG and its link.' : 'Copied the drawing as PNG and its link.');
    } catch (error) {
      Say('Could not copy the drawing: ' + error.message, true);
    }
  }

  // Opens what a file, a drop or a paste holds, through the engine's recipe reader,
  // with the window's messages. `source` names it in them. The pictures it carries
  // are decoded first.
  async function OpenBytes(bytes, source) {
    try {
      await face.PreparePictures(bytes);
    } catch (error) {
      Say(`Cannot open ${source}: ${error.message}.`, true);
      return;
    }
    const limit = engine._kalido_input_limit();
    const length = Math.min(bytes.length, limit);
    const at = engine._kalido_input_buffer(length);
    if (!at) {
      Say(`Cannot open ${source}: it is too large.`, true);
      return;
    }
    engine.HEAPU8.set(bytes.subarray(0, length), at);
    const read = JSON.parse(engine.UTF8ToString(engine._kalido_open_input()));
    if (!read.ok) {
      Say(read.error === 'draws nothing' ? `${source} holds a recipe that draws nothing.`
                                         : `Cannot open ${source}: ${read.error}.`, true);
      return;
    }
    face.Open(read.recipe);
    Say(`Opened ${source}: ${read.page}, seed ${read.seed}`);
  }

  async function OpenFile(file) {
    const source = `"${file.name}"`;
    try {
      // Never more than one byte past what a recipe can be: the reader refuses that.
      const bytes = new Uint8Array(await file.slice(0, engine._kalido_input_limit()).arrayBuffer());
      await OpenBytes(bytes, source);
    } catch (error) {
      Say(`Cannot open ${source}: ${error.message}.`, true);
    }
  }

  async function OpenLink(hash) {
    const read = await ReadLink(hash);
    if (read.error) Say(`Cannot open the link: ${read.error}`, true);
    else if (read.recipe !== null) OpenBytes(new TextEncoder().encode(read.recipe), 'the link');
  }

  function ChooseFile() {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.svg,.txt,image/svg+xml,text/plain';
    input.addEventListener('change', () => { if (input.files[0]) OpenFile(input.files[0]); });
    input.click();
  }

  function InTextField(target) {
    return target instanceof HTMLElement &&
        (target.isContentEditable || target.tagName === 'TEXTAREA' ||
         (target.tagName === 'INPUT' && !['range', 'checkbox', 'radio', 'button'].includes(target.type)));
  }

  copy.addEventListener('click', Copy);
  save.addEventListener('click', Save);
  open.addEventListener('click', ChooseFile);
  historyButton.addEventListener('click', () => {
    historyButton.setAttribute('aria-expanded', String(face.ToggleHistory()));
  });

  document.addEventListener('keydown', (event) => {
    if (!event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
    const key = event.key.toLowerCase();
    if (key === 'c') {
      // Copying text stays the browser's.
      if (InTextField(event.target) || String(window.getSelection()).length) return;
      event.preventDefault();
      Copy();
    } else if (key === 's') {
      event.preventDefault();
      Save();
    } else if (key === 'o') {
      event.preventDefault();
      ChooseFile();
    } else if (key === 'h') {
      event.preventDefault();
      historyButton.click();
    }
  });

  document.addEventListener('paste', (event) => {
    if (InTextField(event.target)) return;
    event.preventDefault();
    const data = event.clipboardData;
    if (data.files.length) {
      OpenFile(data.files[0]);
      return;
    }
    const text = data.getData('text/plain');
    const link = text && DrawingFragment(text);
    if (link) OpenLink(link);
    else if (text) OpenBytes(new TextEncoder().encode(text), 'the clipboard\'s contents');
    else Say('The clipboard holds no KALIDO drawing.', true);
  });

  document.addEventListener('dragover', (event) => {
    if (event.dataTransfer.types.includes('Files')) event.preventDefault();
  });
  document.addEventListener('drop', (event) => {
    const file = event.dataTransfer.files[0];
    if (!file) return;
    event.preventDefault();
    OpenFile(file);
  });

  return { Copy, Save, OpenFile };
}
