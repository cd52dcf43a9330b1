// What the browser tests share: the site served on a free port, Debian's Chromium
// through playwright-core, kalido-render's files and pixels for a recipe, the page's
// pixels and the recipe its location links to.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { inflateRawSync } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';
import { StartStaticServer } from './static_server.js';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// The built site's folder.
export const site = path.join(root, 'build-web/site');
const renderer = process.env.KALIDO_RENDER || path.join(root, 'build/bin/kalido-render');

let server, browser;
// The site's address, and a scratch folder removed after the tests, once the
// suite's `before` has run.
export let base, work;

// Serves the site and starts the browser for the tests of the calling file.
export function UseSite() {
  before(async () => {
    server = await StartStaticServer(site);
    base = `http://127.0.0.1:${server.address().port}/`;
    browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
    work = mkdtempSync(path.join(tmpdir(), 'kalido-web-'));
  });
  after(async () => {
    await browser?.close();
    await new Promise((done) => server?.close(done));
    if (work) rmSync(work, { recursive: true, force: true });
  });
}

export function PngPixels(bytes) {
  const png = PNG.sync.read(Buffer.from(bytes));
  return { width: png.width, height: png.height, rgba: png.data };
}

// kalido-render run with `args`: { status, stdout, stderr }.
export const RunRenderer = (args) => spawnSync(renderer, args, { maxBuffer: 1 << 30 });

// The renderer's PNG for `args`, decoded to RGBA.
export function RendererPixels(args) {
  const run = RunRenderer([...args, '--format', 'png']);
  assert.equal(run.status, 0, `kalido-render ${args.join(' ')}: ${run.stderr}`);
  return PngPixels(run.stdout);
}

// The file kalido-render writes for a recipe line read through --recipe, as a saved
// recipe file is read.
export function RendererFile(recipe, format, scale = 1) {
  const file = path.join(work, 'recipe.txt');
  writeFileSync(file, recipe + '\n');
  const run = RunRenderer(['--recipe', file, '--format', format, '--scale', String(scale)]);
  assert.equal(run.status, 0, `kalido-render --recipe (${recipe}) --format ${format}: ${run.stderr}`);
  return run.stdout;
}

// The renderer's PNG of a recipe line, read through --recipe as a saved file is.
export const RecipePixels = (recipe, scale = 1) => PngPixels(RendererFile(recipe, 'png', scale));

// The renderer's pixels of a saved or copied drawing file (`kalido-render --recipe`).
export function RecipeFilePixels(bytes) {
  const file = path.join(work, 'drawing.svg');
  writeFileSync(file, bytes);
  return RendererPixels(['--recipe', file]);
}

// A page of a new browser context that records every console error and uncaught
// exception; `touch` gives it a touch screen, other `options` go to the context.
export async function OpenPage({ width = 1200, height = 900, scale = 1, touch = false, ...options } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale,
                                             hasTouch: touch, isMobile: touch, ...options });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  return { page, context, errors, close: () => context.close() };
}

// Waits until the square shows a drawing, and when `recipe` is given, that one.
export async function WaitDrawn(page, recipe) {
  await page.waitForFunction((r) => document.body.dataset.state === 'drawn' &&
      (r === null || document.getElementById('square').dataset.recipe === r), recipe ?? null);
}

// Waits until the square shows a drawing whose link stands in the location, other
// than `previous`'s when given, and returns its recipe.
export async function WaitLinked(page, previous = null) {
  await page.waitForFunction((p) => {
    const shown = document.getElementById('square').dataset.recipe;
    return document.body.dataset.state === 'drawn' && shown !== p && document.body.dataset.linked === shown;
  }, previous);
  return ShownRecipe(page);
}

// Waits for the square to show a drawing other than `previous`'s, with its link in
// the location.
export async function WaitRedrawn(page, previous) {
  await WaitLinked(page, previous);
}

export const ShownRecipe = (page) => page.locator('#square').getAttribute('data-recipe');

// The pixels of the page's canvas `id`: the drawing, the guide lines over it, or
// the colour map or mask view.
export async function CanvasPixels(page, id = 'square') {
  const { width, height, base64 } = await page.evaluate((id) => {
    const canvas = document.getElementById(id);
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000)
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, base64: btoa(text) };
  }, id);
  return { width, height, rgba: Buffer.from(base64, 'base64') };
}

export function AssertSamePixels(actual, expected, what) {
  assert.equal(actual.width, expected.width, `${what}: width`);
  assert.equal(actual.height, expected.height, `${what}: height`);
  if (actual.rgba.equals(expected.rgba)) return;
  let differing = 0, first = -1;
  for (let i = 0; i < actual.rgba.length; i += 4)
    if (actual.rgba.readUInt32BE(i) !== expected.rgba.readUInt32BE(i)) {
      ++differing;
      if (first < 0) first = i / 4;
    }
  assert.fail(`${what}: ${differing} pixels differ, the first at (${first % actual.width}, ` +
              `${Math.floor(first / actual.width)})`);
}

// The shown drawing is `recipe`'s: its pixels are the renderer's.
export async function AssertShows(page, recipe, what) {
  assert.equal(await ShownRecipe(page), recipe, what);
  AssertSamePixels(await CanvasPixels(page), RecipePixels(recipe), what);
}

// The recipe a location's short link holds (raw deflate in base64url after "#d=1"),
// read by Node's own inflate.
export function LinkRecipe(url) {
  const hash = new URL(url).hash;
  assert.match(hash, /^#d=1[A-Za-z0-9_-]+$/, `no short link in ${url}`);
  return inflateRawSync(Buffer.from(hash.slice(4), 'base64url')).toString('utf8');
}

// The recipe of a location: its short link or its readable "#recipe=" form.
export function HashRecipe(url) {
  const hash = new URL(url).hash;
  if (hash.startsWith('#d=1')) return LinkRecipe(url);
  assert.ok(hash.startsWith('#recipe='), `no recipe in ${url}`);
  return decodeURIComponent(hash.slice('#recipe='.length));
}
