// What the browser tests share: the site served on a free port, Debian's Chromium
// through playwright-core, kalido-render's pixels for a recipe, and the page's.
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
const site = path.join(root, 'build-web/site');
const renderer = process.env.KALIDO_RENDER || path.join(root, 'build/bin/kalido-render');

let server, browser, work;
// The site's address, once the suite's `before` has run.
export let base;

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

// The renderer's PNG for `args`, decoded to RGBA.
export function RendererPixels(args) {
  const run = spawnSync(renderer, [...args, '--format', 'png'], { maxBuffer: 1 << 28 });
  assert.equal(run.status, 0, `kalido-render ${args.join(' ')}: ${run.stderr}`);
  const png = PNG.sync.read(run.stdout);
  return { width: png.width, height: png.height, rgba: png.data };
}

// The renderer's PNG of a recipe line, read through --recipe as a saved file is.
export function RecipePixels(recipe, scale = 1) {
  const file = path.join(work, 'recipe.txt');
  writeFileSync(file, recipe + '\n');
  return RendererPixels(['--recipe', file, '--scale', String(scale)]);
}

// A page that records every console error and uncaught exception; `touch` gives it
// a touch screen.
export async function OpenPage({ width = 1200, height = 900, scale = 1, touch = false } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale,
                                             hasTouch: touch, isMobile: touch });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  return { page, errors, close: () => context.close() };
}

// Waits until the square shows a drawing, and when `recipe` is given, that one.
export async function WaitDrawn(page, recipe) {
  await page.waitForFunction((r) => document.body.dataset.state === 'drawn' &&
      (r === null || document.getElementById('square').dataset.recipe === r), recipe ?? null);
}

// Waits for the square to show a drawing other than `previous`'s, with its link in
// the location.
export async function WaitRedrawn(page, previous) {
  await page.waitForFunction((p) => document.body.dataset.state === 'drawn' &&
      document.getElementById('square').dataset.recipe !== p &&
      document.body.dataset.linked === document.getElementById('square').dataset.recipe, previous);
}

export const ShownRecipe = (page) => page.locator('#square').getAttribute('data-recipe');

// The pixels of the page's canvas `id`: the drawing, or the guide lines over it.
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

// The recipe of a location: its short link (raw deflate in base64url after "#d=1")
// or its readable "#recipe=" form.
export function HashRecipe(url) {
  const hash = new URL(url).hash;
  if (hash.startsWith('#d=1')) return inflateRawSync(Buffer.from(hash.slice(4), 'base64url')).toString();
  assert.ok(hash.startsWith('#recipe='), `no recipe in ${url}`);
  return decodeURIComponent(hash.slice('#recipe='.length));
}
