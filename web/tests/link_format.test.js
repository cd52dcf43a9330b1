// The link format of web/link.js against Node's own raw deflate (zlib), an
// independent implementation of the same format: what the page writes Node reads,
// what Node writes the page reads, and damaged or oversized links are refused.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { deflateRawSync, inflateRawSync } from 'node:zlib';
import { ReadLink, ShortLink, PlainLink, DrawingFragment, MAX_RECIPE_BYTES } from '../link.js';

const Base64Url = (bytes) => Buffer.from(bytes).toString('base64url');
const NodeLink = (bytes) => '#d=1' + Base64Url(deflateRawSync(bytes));

const RECIPES = [
  'kalido-render --page 13 --seed 0 --runs 11',
  'kalido-render --page 3 --set Rays2_1=40 --set Point1=100,300 --set Point3=20,410 --seed 4294967295',
  'kalido-render --page 10 --set Liss2_2=2.5 --set Liss2_F=1 --seed 11',
  'kalido-render --page 9 --set "Web1_1=7" --seed 5 # ümlaut and €',
];

test('short links hold the recipe as raw deflate in base64url, both ways', async () => {
  for (const recipe of RECIPES) {
    const link = await ShortLink(recipe);
    assert.match(link, /^#d=1[A-Za-z0-9_-]+$/);
    const packed = Buffer.from(link.slice(4), 'base64url');
    assert.equal(inflateRawSync(packed).toString('utf8'), recipe);
    assert.deepEqual(await ReadLink(NodeLink(Buffer.from(recipe, 'utf8'))), { recipe });
  }
  // The start-up picture's whole address stays short.
  const start = 'http://127.0.0.1:8080/' + await ShortLink(RECIPES[0]);
  assert.ok(start.length < 100, start);
});

test('the readable form is still read, and other fragments mean the start-up picture', async () => {
  for (const recipe of RECIPES) assert.deepEqual(await ReadLink(PlainLink(recipe)), { recipe });
  assert.deepEqual(await ReadLink('#recipe=' + 'kalido-render%20--page%209'), { recipe: 'kalido-render --page 9' });
  for (const hash of ['', '#', '#top', '#dd=1abc']) assert.deepEqual(await ReadLink(hash), { recipe: null }, hash);
});

test('damaged links are refused with a message', async () => {
  const good = (await ShortLink(RECIPES[1])).slice(4);
  const cases = [
    ['#recipe=%E0%A4%A', /URL encoding/],
    ['#d=2' + good, /another version/],
    ['#d=', /another version/],
    ['#d=1' + good.slice(0, -1) + '*', /base64url/],
    ['#d=1' + good.replace(/[A-Z]/, '+'), /base64url/],
    ['#d=1A', /base64url/],  // one character is no whole byte
    ['#d=1' + good.slice(0, 4 * Math.floor(good.length / 8)), /cannot be unpacked/],
    ['#d=1' + Base64Url([0xff, 0xff, 0xff, 0xff]), /cannot be unpacked/],
    [NodeLink(Buffer.from([0x6b, 0x61, 0xff, 0xfe])), /not UTF-8/],
  ];
  for (const [hash, message] of cases) {
    const read = await ReadLink(hash);
    assert.equal(read.recipe, undefined, hash);
    assert.match(read.error, message, hash);
  }
});

test('a link that unpacks past the longest recipe line is refused, however well it packs', async () => {
  // Just short enough to be read, just too long, and a small link that would
  // unpack to 12 MB.
  const fits = Buffer.alloc(MAX_RECIPE_BYTES, 'a');
  assert.deepEqual(await ReadLink(NodeLink(fits)), { recipe: fits.toString() });
  const over = Buffer.alloc(MAX_RECIPE_BYTES + 1, 'a');
  assert.match((await ReadLink(NodeLink(over))).error, /longer than 16384 bytes/);
  const bomb = NodeLink(Buffer.alloc(12 << 20));
  assert.ok(bomb.length < 20000, `${bomb.length} characters`);
  assert.match((await ReadLink(bomb)).error, /longer than 16384 bytes/);
  // Longer than any recipe can pack into: refused before decoding.
  assert.match((await ReadLink('#d=1' + 'A'.repeat(200000))).error, /longer than 16384 bytes/);
  assert.match((await ReadLink('#recipe=' + 'a'.repeat(200000))).error, /longer than 16384 bytes/);
});

test('pasted addresses are links to drawings only with a drawing\'s fragment', () => {
  assert.equal(DrawingFragment('https://example.org/kalido/#d=1abc \n'), '#d=1abc');
  assert.equal(DrawingFragment('http://x/#recipe=kalido-render'), '#recipe=kalido-render');
  assert.equal(DrawingFragment('kalido-render --page 9'), null);
  assert.equal(DrawingFragment('http://x/#top'), null);
});
