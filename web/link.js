// A drawing's link: the location's fragment that holds its recipe line.
//
//   #d=1<base64url>     the recipe line's UTF-8 bytes compressed with raw deflate
//                       (the browser's CompressionStream 'deflate-raw'), in base64url
//                       without padding; '1' is the version of this form
//   #recipe=<text>      the recipe line URL-encoded, readable and still read
//
// A link is untrusted text: its length is checked before anything is decoded, and
// decompression stops as soon as the output passes the longest recipe line with the
// picture lines a link may carry (link_pictures.js).
import { LinkRecipe, MaxLinkBytes } from './link_pictures.js';

// The engine reads a recipe line of at most 16 KiB; a link's picture lines follow it.
export const MAX_RECIPE_BYTES = 16 * 1024;
const MAX_LINK_BYTES = MaxLinkBytes(MAX_RECIPE_BYTES);
// Raw deflate never grows text by more than a few bytes per 16 KiB block, so a
// longer fragment cannot hold a recipe.
const MAX_PACKED_CHARS = Math.ceil(((MAX_LINK_BYTES + 256) * 4) / 3);
const MAX_PLAIN_CHARS = MAX_LINK_BYTES * 3 + 64;

export const SHORT_PREFIX = '#d=';
export const PLAIN_PREFIX = '#recipe=';
const VERSION = '1';

function ToBase64Url(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000)
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// The bytes of base64url text, or null when it is not base64url.
function FromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) return null;
  const padded = text.replace(/-/g, '+').replace(/_/g, '/') + '='.repeat((4 - (text.length % 4)) % 4);
  let binary;
  try {
    binary = atob(padded);
  } catch {
    return null;
  }
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

async function Collect(readable, limit) {
  const reader = readable.getReader();
  const chunks = [];
  let total = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.length;
      if (total > limit) {
        reader.cancel().catch(() => {});
        return null;
      }
      chunks.push(value);
    }
  } finally {
    reader.releaseLock();
  }
  const out = new Uint8Array(total);
  let at = 0;
  for (const chunk of chunks) {
    out.set(chunk, at);
    at += chunk.length;
  }
  return out;
}

// Feeds `bytes` to a transform stream and reads at most `limit` bytes out of it; null
// past the limit. Errors of the stream (damaged data) are thrown.
async function Transform(stream, bytes, limit) {
  const writer = stream.writable.getWriter();
  const written = writer.write(bytes).then(() => writer.close());
  // A failed write shows as the readable side's error too; this keeps it from
  // being reported as unhandled when reading stopped first.
  written.catch(() => {});
  const out = await Collect(stream.readable, limit);
  if (out === null) writer.abort().catch(() => {});
  return out;
}

// The short link's fragment ("#d=1...") of a recipe; a picture too large for a link
// travels as its note (LinkRecipe).
export async function ShortLink(recipe) {
  const bytes = new TextEncoder().encode(LinkRecipe(recipe));
  const packed = await Transform(new CompressionStream('deflate-raw'), bytes, Infinity);
  return SHORT_PREFIX + VERSION + ToBase64Url(packed);
}

// The plain, readable fragment ("#recipe=...") of a recipe line.
export function PlainLink(recipe) {
  return PLAIN_PREFIX + encodeURIComponent(LinkRecipe(recipe));
}

// The recipe's command line is at most MAX_RECIPE_BYTES of UTF-8.
function CommandLineFits(recipe) {
  const end = recipe.indexOf('\n');
  return new TextEncoder().encode(end < 0 ? recipe : recipe.slice(0, end)).length <= MAX_RECIPE_BYTES;
}

const TOO_LONG = `The link's recipe is longer than ${MAX_RECIPE_BYTES} bytes.`;

// What a fragment holds: { recipe } (null for a fragment without a drawing, which
// means the start-up picture) or { error } with a message for the user.
export async function ReadLink(hash) {
  if (hash.startsWith(PLAIN_PREFIX)) {
    const text = hash.slice(PLAIN_PREFIX.length);
    if (text.length > MAX_PLAIN_CHARS) return { error: TOO_LONG };
    try {
      const recipe = decodeURIComponent(text);
      return CommandLineFits(recipe) ? { recipe } : { error: TOO_LONG };
    } catch {
      return { error: 'The link\'s recipe is not valid URL encoding.' };
    }
  }
  if (hash.startsWith(SHORT_PREFIX)) {
    const text = hash.slice(SHORT_PREFIX.length);
    if (text[0] !== VERSION)
      return { error: 'This link was made by another version of KALIDO and cannot be read here.' };
    if (text.length - 1 > MAX_PACKED_CHARS) return { error: TOO_LONG };
    const packed = FromBase64Url(text.slice(1));
    if (packed === null) return { error: 'The link is damaged: it is not base64url text.' };
    let bytes;
    try {
      bytes = await Transform(new DecompressionStream('deflate-raw'), packed, MAX_LINK_BYTES);
    } catch {
      return { error: 'The link is damaged: its recipe cannot be unpacked.' };
    }
    if (bytes === null) return { error: TOO_LONG };
    try {
      const recipe = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
      return CommandLineFits(recipe) ? { recipe } : { error: TOO_LONG };
    } catch {
      return { error: 'The link is damaged: its recipe is not UTF-8 text.' };
    }
  }
  // Any other fragment is no drawing's: the start-up picture, as without one.
  return { recipe: null };
}

// The fragment of a pasted or dropped address, when it is a link to a drawing.
export function DrawingFragment(text) {
  const at = text.indexOf('#');
  if (at < 0) return null;
  const hash = text.slice(at).trim();
  return hash.startsWith(SHORT_PREFIX) || hash.startsWith(PLAIN_PREFIX) ? hash : null;
}
