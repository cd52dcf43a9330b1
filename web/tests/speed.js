// Measures the browser page's speed against the same work done natively, and prints
// the figures (it judges nothing: docs/performance.md states the targets):
// - every page at its start values and at its heaviest settings: the page's redraw in
//   Chromium (window.kalidoRedraw: the engine's drawing, its raster and the pixels put
//   on the canvases) and the same redraw compiled for this machine, on one thread
//   (kalido_web_redraw_timing), in batches that alternate between the two, so that
//   the machine's load falls on both alike; medians per redraw and the median ratio of
//   the paired batches; every case checks that both drew the same pixels. Where it is
//   built, the same native program with the portable extended real (the reals the
//   WebAssembly module computes with) takes its turn too, which parts the cost of
//   those reals from that of WebAssembly;
// - the site's size (every file of it, as the service worker fetches them all), each
//   file compressed by gzip -9 and by brotli at its highest quality (Node's own);
// - the time from navigation to the first picture on the canvas (the page's mark
//   'kalido-first-picture') and to the frame after the one that shows it
//   ('kalido-first-frame'), in fresh browser contexts (nothing cached).
//
//   node speed.js [--short] [--scale K] [--json FILE]
// --short takes one small batch per case and two page loads (CI: the figures are
// well formed, not representative). Needs the site (scripts/web.sh --build-only) and
// the native program (KALIDO_WEB_REDRAW_TIMING, else build-bench/bin/).
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';
import { StartStaticServer } from './static_server.js';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(root, 'build-web/site');
const native = process.env.KALIDO_WEB_REDRAW_TIMING ||
    path.join(root, 'build-bench/bin/kalido_web_redraw_timing');
// The same program built with the portable extended real, as the WebAssembly module
// computes; its column is left out when there is none.
const portable = process.env.KALIDO_WEB_REDRAW_TIMING_PORTABLE ||
    path.join(root, 'build-bench/bin/kalido_web_redraw_timing_portable');

function Option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i < 0 ? fallback : process.argv[i + 1];
}
const short = process.argv.includes('--short');
const scale = Number(Option('--scale', '1'));
const jsonFile = Option('--json', null);
assert.ok([1, 2, 3, 4].includes(scale), '--scale takes 1..4');

// Paired batches per case, page loads, and the least time of one web batch.
const PAIRS = short ? 1 : 11;
const LOADS = short ? 2 : 7;
const BATCH_MS = short ? 0 : 40;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const n = sorted.length;
  return n % 2 ? sorted[(n - 1) / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
};

// A native program, answering one request line at a time.
function StartNative(program) {
  const child = spawn(program, [], { stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = createInterface({ input: child.stdout })[Symbol.asyncIterator]();
  return {
    // Milliseconds per redraw of `count` redraws of `recipe`, and the picture's hash.
    async Redraw(count, recipe) {
      child.stdin.write(`${count} ${scale} ${recipe}\n`);
      const { value, done } = await lines.next();
      assert.ok(!done, 'kalido_web_redraw_timing ended');
      const [first, hash] = value.split(' ');
      assert.ok(first !== 'error', `kalido_web_redraw_timing: ${value}`);
      return { ms: Number(first) / 1e6 / count, hash };
    },
    close: () => child.stdin.end(),
  };
}

// Milliseconds per redraw of `count` redraws of the drawing the page shows. It returns
// once the frame that shows the last one is done (untimed), so that the browser's
// painting of it does not fall into the next side's batch on a machine of few cores.
async function WebRedraw(page, count) {
  const ms = await page.evaluate(async (n) => {
    const start = performance.now();
    for (let i = 0; i < n; ++i)
      if (!window.kalidoRedraw()) return -1;
    const ms = performance.now() - start;
    await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
    return ms;
  }, count);
  assert.ok(ms >= 0, 'the page did not draw');
  return ms / count;
}

// FNV-1a of the square's RGBA bytes, as kalido_web_redraw_timing prints it.
function CanvasHash(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('square');
    const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let h = 0x811c9dc5;
    for (let i = 0; i < bytes.length; ++i) h = Math.imul(h ^ bytes[i], 16777619) >>> 0;
    return h.toString(16).padStart(8, '0');
  });
}

async function TimeCase(page, natives, entry) {
  const shown = page.waitForFunction((r) => document.body.dataset.state === 'drawn' &&
      document.getElementById('square').dataset.recipe === r, entry.recipe);
  await page.evaluate((r) => { location.hash = '#recipe=' + encodeURIComponent(r); }, entry.recipe);
  await shown;
  // Warm-up on every side, and the batch size from the page's.
  const warm = await WebRedraw(page, 2);
  const webHash = await CanvasHash(page);
  for (const [name, side] of Object.entries(natives))
    assert.equal((await side.Redraw(2, entry.recipe)).hash, webHash, `${entry.recipe}: ${name}`);
  const count = Math.max(1, Math.min(200, Math.ceil(BATCH_MS / warm)));
  const sides = [['web', () => WebRedraw(page, count)],
                 ...Object.entries(natives).map(([name, side]) =>
                     [name, async () => (await side.Redraw(count, entry.recipe)).ms])];
  const times = Object.fromEntries(sides.map(([name]) => [name, []]));
  for (let i = 0; i < PAIRS; ++i) {
    // Which side goes first turns from batch to batch too.
    for (let k = 0; k < sides.length; ++k) {
      const [name, run] = sides[(i + k) % sides.length];
      times[name].push(await run());
    }
  }
  const ratio = (a, b) => median(times[a].map((x, i) => x / times[b][i]));
  const row = { ...entry, redrawsPerBatch: count, batches: PAIRS, webMs: median(times.web),
                nativeMs: median(times.native), ratio: ratio('web', 'native') };
  if (times.portable) {
    row.portableMs = median(times.portable);
    row.webOverPortable = ratio('web', 'portable');
    row.portableOverNative = ratio('portable', 'native');
  }
  return row;
}

function SiteSize() {
  const files = readdirSync(site, { recursive: true })
      .filter((f) => statSync(path.join(site, f)).isFile()).sort();
  const rows = files.map((file) => {
    const full = path.join(site, file);
    const bytes = readFileSync(full);
    const gzip = execFileSync('gzip', ['-9', '-c', full], { maxBuffer: 1 << 28 }).length;
    const brotli = zlib.brotliCompressSync(bytes, { params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }).length;
    return { file, bytes: bytes.length, gzip, brotli };
  });
  const sum = (key) => rows.reduce((s, r) => s + r[key], 0);
  return { files: rows, bytes: sum('bytes'), gzip: sum('gzip'), brotli: sum('brotli') };
}

async function FirstPicture(browser, base) {
  const picture = [], frame = [], wasm = [];
  for (let i = 0; i < LOADS; ++i) {
    const context = await browser.newContext({ viewport: { width: 1200, height: 900 },
                                               deviceScaleFactor: scale });
    const page = await context.newPage();
    await page.goto(base);
    await page.waitForFunction(() => performance.getEntriesByName('kalido-first-frame').length > 0);
    const marks = await page.evaluate(() => [
      ...['kalido-first-picture', 'kalido-first-frame'].map(
          (name) => performance.getEntriesByName(name)[0].startTime),
      performance.getEntriesByType('resource').find((e) => e.name.endsWith('/kalido.wasm'))
          ?.responseEnd ?? NaN]);
    picture.push(marks[0]);
    frame.push(marks[1]);
    wasm.push(marks[2]);
    await context.close();
  }
  return { loads: LOADS, pictureMs: median(picture), frameMs: median(frame),
           wasmLoadedMs: median(wasm), pictureMsAll: picture, frameMsAll: frame };
}

const fixed = (x, digits) => x.toFixed(digits).padStart(8);

const cases = JSON.parse(execFileSync(native, ['--cases'], { encoding: 'utf8' }));
const loadBefore = os.loadavg();
const server = await StartStaticServer(site);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const natives = { native: StartNative(native) };
if (existsSync(portable)) natives.portable = StartNative(portable);
const result = { date: new Date().toISOString(), scale, short, chromium: browser.version(),
                 processor: os.cpus()[0]?.model, processors: os.cpus().length };
try {
  const context = await browser.newContext({ viewport: { width: 1200, height: 900 },
                                             deviceScaleFactor: scale });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(base);
  await page.waitForFunction(() => document.body.dataset.state === 'drawn');
  result.redraws = [];
  console.log(`redraw at scale ${scale}, median per redraw of ${PAIRS} batch(es) on each side, ` +
              'taken in turn; the ratios are medians of the batches taken together');
  console.log('page        settings    web ms  native ms  web/native' +
              (natives.portable ? '  portable ms  web/portable  portable/native' : ''));
  for (const entry of cases) {
    const row = await TimeCase(page, natives, entry);
    result.redraws.push(row);
    console.log(`${entry.caption.padEnd(11)} ${entry.settings.padEnd(8)} ${fixed(row.webMs, 2)} ` +
                `${fixed(row.nativeMs, 2)}   ${fixed(row.ratio, 2)}` + (natives.portable
                    ? `     ${fixed(row.portableMs, 2)}      ${fixed(row.webOverPortable, 2)}` +
                      `         ${fixed(row.portableOverNative, 2)}` : ''));
  }
  assert.deepEqual(errors, [], 'console errors');
  await context.close();
  result.size = SiteSize();
  console.log(`site: ${result.size.bytes} bytes, gzip -9 ${result.size.gzip}, ` +
              `brotli ${result.size.brotli} (${result.size.files.length} files)`);
  result.firstPicture = await FirstPicture(browser, base);
  console.log(`first picture after navigation: on the canvas ${result.firstPicture.pictureMs.toFixed(0)} ms, ` +
              `its frame done ${result.firstPicture.frameMs.toFixed(0)} ms, ` +
              `the module's file loaded at ${result.firstPicture.wasmLoadedMs.toFixed(0)} ms ` +
              `(median of ${LOADS} loads)`);
} finally {
  for (const side of Object.values(natives)) side.close();
  await browser.close();
  server.close();
}
result.loadAverage = { before: loadBefore, after: os.loadavg() };
console.log(`load average (1, 5, 15 min): before ${loadBefore.map((x) => x.toFixed(1)).join(' ')}, ` +
            `after ${result.loadAverage.after.map((x) => x.toFixed(1)).join(' ')}`);

// Well-formed figures: every case timed on both sides, sizes and times positive.
assert.equal(result.redraws.length, cases.length);
for (const row of result.redraws)
  for (const key of ['webMs', 'nativeMs', 'ratio', ...(natives.portable ? ['portableMs'] : [])])
    assert.ok(Number.isFinite(row[key]) && row[key] > 0, `${row.caption} ${row.settings}: ${key}`);
assert.ok(result.size.gzip > 0 && result.size.gzip < result.size.bytes);
assert.ok(result.size.brotli > 0 && result.size.brotli < result.size.bytes);
assert.ok(result.firstPicture.pictureMs > 0 &&
          result.firstPicture.frameMs >= result.firstPicture.pictureMs);
if (jsonFile) writeFileSync(jsonFile, JSON.stringify(result, null, 2) + '\n');
