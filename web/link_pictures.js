// The pictures of a drawing in its link. A recipe carries a loaded colour map or mask
// as a line of a 440 x 440 PNG in base64 after its command line; the link keeps such
// a line when the PNG is at most MAX_LINK_PICTURE_BYTES, and puts the note the
// renderer writes for a picture it does not carry in its place otherwise.

export const MAX_LINK_PICTURE_BYTES = 16 * 1024;

export const PICTURE_KINDS = [
  { kind: 0, line: 'color-map-png: ', what: 'colour map', page: 'Color',
    note: 'Note: a loaded colour map was in force; add --color-map FILE with the same picture.' },
  { kind: 1, line: 'mask-png: ', what: 'mask', page: 'Mask',
    note: 'Note: a loaded placement mask was in force; add --mask FILE with the same picture.' },
];

// The base64 text of MAX_LINK_PICTURE_BYTES bytes.
export const MAX_LINK_PICTURE_CHARS = Math.ceil(MAX_LINK_PICTURE_BYTES / 3) * 4;

// The number of bytes base64 `text` holds.
function Base64Bytes(text) {
  const padding = text.endsWith('==') ? 2 : text.endsWith('=') ? 1 : 0;
  return Math.floor((text.length * 3) / 4) - padding;
}

// The recipe as its link holds it.
export function LinkRecipe(recipe) {
  return recipe.split('\n').map((line) => {
    const kind = PICTURE_KINDS.find((k) => line.startsWith(k.line));
    if (!kind || Base64Bytes(line.slice(kind.line.length).trimEnd()) <= MAX_LINK_PICTURE_BYTES) return line;
    return kind.note;
  }).join('\n');
}

// The most bytes a link's recipe may unpack to: its command line and a line for each
// picture that fits.
export function MaxLinkBytes(maxCommandBytes) {
  return maxCommandBytes + PICTURE_KINDS.reduce((sum, k) => sum + 1 + k.line.length + MAX_LINK_PICTURE_CHARS, 0);
}

// `recipe` without the notes of pictures it does not carry, and which are missing.
export function SplitPictureNotes(recipe) {
  const missing = [];
  const lines = recipe.split('\n').filter((line) => {
    const kind = PICTURE_KINDS.find((k) => line.trim() === k.note);
    if (kind) missing.push(kind);
    return !kind;
  });
  return { recipe: lines.join('\n'), missing };
}
