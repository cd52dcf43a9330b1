// Pictures in a link, in Node: a picture line of a PNG of at most 16 KB travels in
// the link as it is, a larger one as the renderer's note, and a link's size bounds
// grow by the picture lines only.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { deflateRawSync, inflateRawSync } from 'node:zlib';
import { ReadLink, ShortLink } from '../link.js';

const NodeLink = (text) => '#d=1' + deflateRawSync(Buffer.from(text)).toString('base64url');
const Unpacked = (hash) => inflateRawSync(Buffer.from(hash.slice(4), 'base64url')).toString();

// A picture line of `bytes` bytes of PNG (their contents do not matter to the link).
const Line = (prefix, bytes, fill = 1) => prefix + Buffer.alloc(bytes, fill).toString('base64');

const COMMAND = 'kalido-render --page 6 --set Color_LC3=1 --set Mask_CB1=1 --seed 3';
const MAP_NOTE = 'Note: a loaded colour map was in force; add --color-map FILE with the same picture.';
const MASK_NOTE = 'Note: a loaded placement mask was in force; add --mask FILE with the same picture.';

test('picture lines of PNGs up to 16 KB travel in the link, larger ones as the renderer\'s note', async () => {
  const fits = [COMMAND, Line('color-map-png: ', 16384), Line('mask-png: ', 16384, 2)].join('\n');
  assert.equal(Unpacked(await ShortLink(fits)), fits);
  assert.deepEqual(await ReadLink(await ShortLink(fits)), { recipe: fits });
  const large = [COMMAND, Line('color-map-png: ', 16385), Line('mask-png: ', 900)].join('\n');
  assert.equal(Unpacked(await ShortLink(large)), [COMMAND, MAP_NOTE, Line('mask-png: ', 900)].join('\n'));
  const both = [COMMAND, Line('color-map-png: ', 20000), Line('mask-png: ', 17000)].join('\n');
  assert.equal(Unpacked(await ShortLink(both)), [COMMAND, MAP_NOTE, MASK_NOTE].join('\n'));
});

test('a link is refused past its command line\'s bound or past the bound of two picture lines', async () => {
  // The command line keeps its own bound with pictures after it.
  const long = ['a'.repeat(16385), Line('color-map-png: ', 100)].join('\n');
  assert.match((await ReadLink(NodeLink(long))).error, /longer than 16384 bytes/);
  const longest = ['a'.repeat(16384), Line('color-map-png: ', 16384), Line('mask-png: ', 16384)].join('\n');
  assert.deepEqual(await ReadLink(NodeLink(longest)), { recipe: longest });
  // A third picture line's worth more is refused, however well it packs.
  const over = longest + '\n' + Line('mask-png: ', 16384);
  assert.match((await ReadLink(NodeLink(over))).error, /longer than 16384 bytes/);
});
