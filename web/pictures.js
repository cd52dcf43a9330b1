// Colour map and mask pictures on the page: loading them (Load…, a drop on the Color
// or Mask page, a paste there or by their Paste button) as the window's loaders do,
// and decoding the pictures that recipes carry.
//
// A loaded picture is stretched by the engine over the 440 x 440 colour map or mask
// (the window's StretchInto). BMP files are read by the engine's own BMP reader;
// other pictures are decoded by the browser without colour-space conversion and
// without premultiplied alpha. The stretched picture is then encoded as the PNG the
// recipe carries (the engine has no PNG encoder), decoded again and checked to give
// back exactly the same pixels, and kept in the engine with its PNG bytes, so that
// the recipe reader finds it.
import { PICTURE_KINDS } from './link_pictures.js';

const SIDE = 440;
const STRETCH = 439;
// Files past this are refused unread; decoded pictures past kMaxPicturePixels too.
export const MAX_PICTURE_FILE_BYTES = 64 * 1024 * 1024;
const MAX_PICTURE_PIXELS = 64 * 1024 * 1024;
// A recipe's picture line holds a 440 x 440 PNG; the reader takes at most 4 MiB.
const MAX_RECIPE_PICTURE_CHARS = 4 * 1024 * 1024;

// Decoded exactly as the window decodes them: BMP by the engine, PNG by the browser.
const EXACT = new Set(['bmp', 'dib', 'png']);
// Loaded without error, but changing nothing, as in the window.
const IGNORED = new Set(['ico', 'emf', 'wmf']);
// Other pictures the browser decodes; their pixels may differ from the window's.
const BROWSER = new Set(['jpg', 'jpeg', 'gif', 'webp', 'avif']);
const TYPE_EXTENSION = {
  'image/png': 'png', 'image/bmp': 'bmp', 'image/x-ms-bmp': 'bmp', 'image/jpeg': 'jpg',
  'image/gif': 'gif', 'image/webp': 'webp', 'image/avif': 'avif',
};

export const PICTURE_ACCEPT = '.png,.bmp,.dib,.jpg,.jpeg,.gif,.webp,.avif,.ico,.emf,.wmf,image/png,image/bmp,image/jpeg,image/gif,image/webp';

const UNKNOWN_EXTENSION = (extension) => `Unknown picture file extension (.${extension})`;
const INVALID_BITMAP = 'Bitmap image is not valid';

class PictureError extends Error {}

function Extension(name) {
  const at = name.lastIndexOf('.');
  return at < 0 ? '' : name.slice(at + 1);
}

function ToBase64(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000)
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

function FromBase64(text) {
  let binary;
  try {
    binary = atob(text);
  } catch {
    return null;
  }
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// The size a PNG's header declares, read before anything is decoded; null for bytes
// that are no PNG.
function PngSize(bytes) {
  const signature = [137, 80, 78, 71, 13, 10, 26, 10];
  if (bytes.length < 24 || signature.some((b, i) => bytes[i] !== b)) return null;
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (view.getUint32(12) !== 0x49484452) return null;  // "IHDR"
  return { width: view.getUint32(16), height: view.getUint32(20) };
}

// The browser's decoding of `blob`, its alpha not premultiplied and its colours not
// converted, on a canvas to read back.
async function DecodeInBrowser(blob) {
  let bitmap;
  try {
    bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
  } catch {
    throw new PictureError(INVALID_BITMAP);
  }
  const { width, height } = bitmap;
  if (width < 1 || height < 1 || width * height > MAX_PICTURE_PIXELS) {
    bitmap.close();
    throw new PictureError(INVALID_BITMAP);
  }
  const canvas = new OffscreenCanvas(width, height);
  const context = canvas.getContext('2d', { willReadFrequently: true });
  context.drawImage(bitmap, 0, 0);
  bitmap.close();
  return { width, height, context };
}

// How many recipe pictures of each kind the engine keeps (kPictureStoreSize).
const STORE_SIZE = 8;

export function MakePictures(engine) {
  // The base64 of the recipe pictures the engine holds, by kind, newest first: the
  // engine's own store, which drops the oldest past STORE_SIZE.
  const kept = [[], []];
  const Held = (kind, base64) => kept[kind].includes(base64);

  function Call(name, ...args) {
    if (engine['_' + name](...args) !== 0)
      throw new PictureError(engine.UTF8ToString(engine._kalido_picture_error()));
  }

  function PutInput(bytes) {
    const at = engine._kalido_picture_buffer(bytes.length);
    if (!at) throw new PictureError(INVALID_BITMAP);
    engine.HEAPU8.set(bytes, at);
  }

  function Stretched() {
    return new Uint8ClampedArray(engine.HEAPU8.buffer, engine._kalido_picture_rgba(), SIDE * SIDE * 4).slice();
  }

  // The browser's pixels of a large picture, taken only where the stretch reads:
  // 439 x 439 of them, which the engine's stretch then takes one for one.
  function Sampled(decoded) {
    const columns = [];
    for (let t = 0; t < STRETCH; ++t) columns.push(engine._kalido_stretch_index(t, decoded.width));
    const out = new Uint8Array(STRETCH * STRETCH * 4);
    for (let t = 0; t < STRETCH; ++t) {
      const row = decoded.context.getImageData(0, engine._kalido_stretch_index(t, decoded.height),
                                               decoded.width, 1).data;
      columns.forEach((x, i) => out.set(row.subarray(x * 4, x * 4 + 4), (t * STRETCH + i) * 4));
    }
    return out;
  }

  // The 440 x 440 pixels of a PNG the page made or a recipe carries, as decoded.
  async function DecodeSquarePng(bytes, what) {
    const size = PngSize(bytes);
    if (!size) throw new PictureError(`the embedded ${what} is not a PNG picture`);
    if (size.width !== SIDE || size.height !== SIDE)
      throw new PictureError(`the embedded ${what} is not 440 x 440 pixels`);
    let decoded;
    try {
      decoded = await DecodeInBrowser(new Blob([bytes], { type: 'image/png' }));
    } catch {
      throw new PictureError(`the embedded ${what} is damaged`);
    }
    return new Uint8Array(decoded.context.getImageData(0, 0, SIDE, SIDE).data.buffer);
  }

  function Keep(kind, png, rgba, base64) {
    const at = engine._kalido_picture_png_buffer(png.length);
    if (!at) throw new PictureError(`the embedded ${PICTURE_KINDS[kind].what} is too large`);
    engine.HEAPU8.set(png, at);
    PutInput(rgba);
    Call('kalido_picture_keep', kind);
    kept[kind] = [base64, ...kept[kind].filter((b) => b !== base64)].slice(0, STORE_SIZE);
  }

  // The stretched picture as the PNG a recipe carries, checked to decode to exactly
  // its pixels.
  async function EncodeAndKeep(kind, rgba) {
    const canvas = new OffscreenCanvas(SIDE, SIDE);
    canvas.getContext('2d').putImageData(new ImageData(rgba, SIDE, SIDE), 0, 0);
    const png = new Uint8Array(await (await canvas.convertToBlob({ type: 'image/png' })).arrayBuffer());
    const back = await DecodeSquarePng(png, PICTURE_KINDS[kind].what);
    if (back.length !== rgba.length || back.some((v, i) => v !== rgba[i]))
      throw new PictureError('the browser does not encode the picture exactly');
    const base64 = ToBase64(png);
    Keep(kind, png, back, base64);
    return base64;
  }

  // Loads `file` (a File or Blob, named `name`) for picture kind 0 (colour map) or 1
  // (mask): { base64 } of the PNG the recipe carries, { ignored: true } for a kind
  // that changes nothing, or { error } with the message to show; `note` when the
  // browser decoded it and its pixels may differ from the window's.
  async function Load(kind, file, name) {
    const extension = (Extension(name) || TYPE_EXTENSION[file.type] || '').toLowerCase();
    try {
      if (IGNORED.has(extension)) return { ignored: true };
      if (!EXACT.has(extension) && !BROWSER.has(extension))
        return { error: UNKNOWN_EXTENSION(Extension(name)) };
      if (file.size > MAX_PICTURE_FILE_BYTES) return { error: INVALID_BITMAP };
      const bytes = new Uint8Array(await file.arrayBuffer());
      if (extension === 'bmp' || extension === 'dib') {
        PutInput(bytes);
        Call('kalido_picture_stretch_bmp', kind);
      } else {
        if (extension === 'png') {
          const size = PngSize(bytes);
          if (!size || size.width < 1 || size.height < 1 || size.width * size.height > MAX_PICTURE_PIXELS)
            return { error: INVALID_BITMAP };
        }
        const decoded = await DecodeInBrowser(new Blob([bytes], { type: file.type || 'image/' + extension }));
        PutInput(Sampled(decoded));
        Call('kalido_picture_stretch_pixels', kind, STRETCH, STRETCH);
      }
      const base64 = await EncodeAndKeep(kind, Stretched());
      return { base64, note: BROWSER.has(extension) };
    } catch (error) {
      if (error instanceof PictureError) return { error: error.message };
      return { error: INVALID_BITMAP };
    }
  }

  // The picture lines of `text` (a recipe, or a saved SVG holding one).
  function PictureLines(text) {
    const found = [];
    for (const k of PICTURE_KINDS) {
      const pattern = new RegExp('(?:^|\\n)\\s*' + k.line + '([A-Za-z0-9+/=]*)', 'g');
      for (const match of text.matchAll(pattern)) found.push({ kind: k.kind, base64: match[1] });
    }
    return found;
  }

  // True when `text` carries a picture the engine does not hold yet.
  function Pending(text) {
    return PictureLines(text).some((p) => !Held(p.kind, p.base64));
  }

  // Decodes the pictures `text` carries and hands them to the engine; throws with
  // the reader's message for a picture it cannot use.
  async function Prepare(text) {
    for (const { kind, base64 } of PictureLines(text)) {
      if (Held(kind, base64)) continue;
      const what = PICTURE_KINDS[kind].what;
      if (base64.length > MAX_RECIPE_PICTURE_CHARS) throw new Error(`the embedded ${what} is too large`);
      const png = FromBase64(base64);
      if (!png || !png.length) throw new Error(`the embedded ${what} is damaged`);
      try {
        Keep(kind, png, await DecodeSquarePng(png, what), base64);
      } catch (error) {
        throw new Error(error.message);
      }
    }
  }

  return { Load, Pending, Prepare };
}

// `recipe` with the picture of `kind` given as PNG in base64; the command line and
// the other picture stay.
export function WithPicture(recipe, kind, base64) {
  const lines = recipe.split('\n').filter((line) => !line.startsWith(PICTURE_KINDS[kind].line));
  const pictures = PICTURE_KINDS.map((k) => (k.kind === kind
      ? k.line + base64 : lines.find((line) => line.startsWith(k.line)))).filter(Boolean);
  return [lines[0], ...pictures].join('\n');
}
