// The picture buttons of the Color and Mask pages, as the window's "From File" and
// "Clipbrd": "Load…" chooses a picture file, "Paste" takes the clipboard's picture,
// and a picture file dropped on the page, or pasted while the page has the focus,
// loads too. `load(kind, blob, name)` does the loading (pictures.js).
import { PICTURE_ACCEPT } from './pictures.js';

function Button(text, title) {
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = text;
  button.title = title;
  return button;
}

// The clipboard's picture as [blob, name], or null when it holds none.
async function ClipboardPicture() {
  const items = await navigator.clipboard.read();
  for (const item of items) {
    const type = item.types.find((t) => t === 'image/png') ?? item.types.find((t) => t.startsWith('image/'));
    if (type) return [await item.getType(type), 'clipboard.' + (type.split('/')[1] || 'png')];
  }
  return null;
}

// The row of buttons for picture kind 0 (colour map) or 1 (mask); `page` is the
// fieldset that takes drops and pastes. `say(text, isError)` reports.
export function PictureButtons(kind, page, load, say) {
  const what = kind === 0 ? 'colour map' : 'mask';
  const row = document.createElement('div');
  row.className = 'row picture-buttons';
  const choose = Button('Load…', `Load the ${what} from a picture file (or drop or paste one here)`);
  choose.dataset.picture = String(kind);
  const paste = Button('Paste', `Load the ${what} from the clipboard's picture`);
  row.append(choose, paste);

  choose.addEventListener('click', () => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = PICTURE_ACCEPT;
    input.addEventListener('change', () => { if (input.files[0]) load(kind, input.files[0], input.files[0].name); });
    input.click();
  });
  paste.addEventListener('click', async () => {
    try {
      const picture = await ClipboardPicture();
      if (picture) load(kind, picture[0], picture[1]);
      else say('The clipboard holds no picture.', true);
    } catch (error) {
      say('Cannot read the clipboard: ' + error.message, true);
    }
  });
  // A drop or paste here is a picture for this page, not a drawing to open.
  page.addEventListener('dragover', (event) => {
    if (event.dataTransfer.types.includes('Files')) event.preventDefault();
  });
  page.addEventListener('drop', (event) => {
    const file = event.dataTransfer.files[0];
    if (!file) return;
    event.preventDefault();
    event.stopPropagation();
    load(kind, file, file.name);
  });
  page.addEventListener('paste', (event) => {
    const file = event.clipboardData.files[0];
    event.preventDefault();
    event.stopPropagation();
    if (file) load(kind, file, file.name || 'clipboard.' + (file.type.split('/')[1] || 'png'));
    else say('The clipboard holds no picture.', true);
  });
  return row;
}
