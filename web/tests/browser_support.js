// What the browser tests of links, history, files and offline use share: the site
// served, Chromium, kalido-render's files for a recipe, and the square's pixels.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateRawSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';
import { StartStaticServer } from './static_server.js';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(root, 'build-web/site');
const renderer = process.env.KALIDO_RENDER || path.join(root, 'build/bin/kalido-render');

export const env = { site, base: null, browser: null, work: null, server: null };

export async function StartBrowser() {
  env.server = await StartStaticServer(site);
  env.base = `http://127.0.0.1:${env.server.address().port}/`;
  env.browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
  env.work = mkdtempSync(path.join(tmpdir(), 'kalido-web-link-'));
}

export async function StopBrowser() {
  await env.browser?.close();
  await new Promise((done) => env.server?.close(done));
  if (env.work) rmSync(env.work, { recursive: true, force: true });
}

// The file kalido-render writes for a recipe line read through --recipe, as a saved
// recipe file is read.
export function RendererFile(recipe, format, scale = 1) {
  const file = path.join(env.work, 'recipe.txt');
  writeFileSync(file, recipe + '\n');
  const run = spawnSync(renderer, ['--recipe', file, '--format', format, '--scale', String(scale)],
                        { maxBuffer: 1 << 30 });
  assert.equal(run.status, 0, `kalido-render --recipe (${recipe}) --format ${format}: ${run.stderr}`);
  return run.stdout;
}

export function PngPixels(bytes) {
  const png = PNG.sync.read(Buffer.from(bytes));
  return { width: png.width, height: png.height, rgba: png.data };
}

export const RendererPixels = (recipe, scale = 1) => PngPixels(RendererFile(recipe, 'png', scale));

// The renderer's pixels of a saved or copied drawing file (`kalido-render --recipe`).
export function RecipeFilePixels(bytes) {
  const file = path.join(env.work, 'drawing.svg');
  writeFileSync(file, bytes);
  const run = spawnSync(renderer, ['--recipe', file, '--format', 'png'], { maxBuffer: 1 << 28 });
  assert.equal(run.status, 0, `kalido-render --recipe: ${run.stderr}`);
  return PngPixels(run.stdout);
}

// A page of a new browser context that records every console error and uncaught
// exception. `options` go to the context.
export async function OpenPage({ width = 1200, height = 900, scale = 1, ...options } = {}) {
  const context = await env.browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale, ...options });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  return { page, context, errors, close: () => context.close() };
}

export const ShownRecipe = (page) => page.locator('#square').getAttribute('data-recipe');

// Waits until the square shows a drawing whose link stands in the location, other
// than `previous`'s when given.
export async function WaitLinked(page, previous = null) {
  await page.waitForFunction((p) => {
    const shown = document.getElementById('square').dataset.recipe;
    return document.body.dataset.state === 'drawn' && shown !== p && document.body.dataset.linked === shown;
  }, previous);
  return ShownRecipe(page);
}

// The recipe a location's short link holds, read by Node's own inflate.
export function LinkRecipe(url) {
  const hash = new URL(url).hash;
  assert.match(hash, /^#d=1[A-Za-z0-9_-]+$/, `no short link in ${url}`);
  return inflateRawSync(Buffer.from(hash.slice(4), 'base64url')).toString('utf8');
}

export async function CanvasPixels(page, selector = '#square') {
  const { width, height, base64 } = await page.evaluate((s) => {
    const canvas = document.querySelector(s);
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000)
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, base64: btoa(text) };
  }, selector);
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
  AssertSamePixels(await CanvasPixels(page), RendererPixels(recipe), what);
}
