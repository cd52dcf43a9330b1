// Takes the pictures of the browser page's two layouts for the documentation, on a
// Rays 2 drawing with its points and guide lines: docs/web-wide.png (1280 x 800) and
// docs/web-phone.png (390 x 844), from the site scripts/web.sh builds.
//   node make_screenshots.js              writes both into docs/
//   node make_screenshots.js --short DIR  writes them into DIR and checks them (CI)
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';
import { StartStaticServer } from './static_server.js';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const short = process.argv[2] === '--short';
const folder = short ? path.resolve(process.argv[3] ?? '') : path.join(root, 'docs');
if (short && !process.argv[3]) throw new Error('--short needs a folder');

const RECIPE = 'kalido-render --page 3 --set Rays2_1=260 --set LW_1=3 --set LW_CB1=1 ' +
    '--set Color_LC2=1 --set Point1=220,220 --set Point2=220,220 --set Point3=250,96 ' +
    '--set Point4=392,330 --seed 7';
const LAYOUTS = [
  { file: 'web-wide.png', width: 1280, height: 800 },
  { file: 'web-phone.png', width: 390, height: 844 },
];

const server = await StartStaticServer(path.join(root, 'build-web/site'));
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
try {
  for (const { file, width, height } of LAYOUTS) {
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    await page.goto(`http://127.0.0.1:${server.address().port}/#recipe=${encodeURIComponent(RECIPE)}`);
    await page.waitForFunction(() => document.body.dataset.state === 'drawn');
    const target = path.join(folder, file);
    await page.screenshot({ path: target });
    await context.close();
    assert.deepEqual(errors, [], file);
    const png = PNG.sync.read(readFileSync(target));
    assert.deepEqual([png.width, png.height], [width, height], file);
    console.log(`${target}: ${width} x ${height}`);
  }
} finally {
  await browser.close();
  server.close();
}
