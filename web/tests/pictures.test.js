// Colour map and mask pictures on the page, against kalido-render: a PNG or BMP
// picture loaded by file chooser, drop or paste draws exactly what the renderer
// draws with the same file (--color-map, --mask), the link of such a drawing draws
// the same in a new browser and through `kalido-render --recipe`, and a picture too
// large for a link is asked for.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import {
  UseSite, OpenPage, WaitLinked, ShownRecipe, LinkRecipe, CanvasPixels, AssertSamePixels,
  RendererFile, RendererPixels, RecipePixels, RunRenderer, base, work,
} from './harness.js';
import { MakeBmp, MakePng, Noise } from './picture_files.js';

UseSite();

// Rnd points takes its line colours from the colour map and its places from the mask.
const START = 'kalido-render --page "Rnd points" --set Color_LC3=1 --set Mask_CB1=1 --seed 3';
const START_ARGS = ['--page', 'Rnd points', '--set', 'Color_LC3=1', '--set', 'Mask_CB1=1', '--seed', '3'];

// Each alpha 0..255 once, with colours that vary with it.
function Translucent(x, y) {
  const a = x * 4 + y;
  return [(a * 37) & 255, (a * 91 + 7) & 255, 255 - a, a];
}

// The test pictures, as files in the test's folder for the renderer.
const PICTURES = {
  'colour.png': () => MakePng(23, 17, (x, y) => [x * 11, y * 15, (x * y * 7) & 255]),
  'colour.bmp': () => MakeBmp(13, 9, (x, y) => [(x * 19) & 255, (y * 28) & 255, ((x + y) * 9) & 255]),
  // Greys around the half-way luma, so that the black-or-white rule decides.
  'mask.png': () => MakePng(37, 29, (x, y) => { const g = (x * 13 + y * 5) % 256; return [g, g, g, 255]; },
                            { colorType: 6 }),
  // Red (luma 76) goes black, light green white.
  'mask.bmp': () => MakeBmp(21, 15, (x, y) => ((x >> 2) + (y >> 2)) % 4,
                            [[0, 0, 0], [255, 255, 255], [255, 0, 0], [160, 255, 160]]),
  // Every alpha: translucent pixels are laid over white, as the window does.
  'translucent.png': () => MakePng(64, 4, Translucent, { colorType: 6 }),
  // Noise: its stretched PNG is far larger than a link takes.
  'noise.png': () => { const n = Noise(7); return MakePng(300, 300, () => [n(), n(), n()]); },
};

function PictureFile(name) {
  const file = path.join(work, name);
  writeFileSync(file, PICTURES[name]());
  return file;
}

// The renderer's PNG of the start recipe with picture files.
// The drawing of START's settings with the picture files, from the seed `recipe` (the
// page's drawing) was drawn from: loading a picture draws on from the drawing before,
// as in the window.
function RenderedWith({ colorMap, mask }, recipe) {
  const args = [...START_ARGS];
  args[args.length - 1] = /--seed (\d+)/.exec(recipe)[1];
  if (colorMap) args.push('--color-map', PictureFile(colorMap));
  if (mask) args.push('--mask', PictureFile(mask));
  return RendererPixels(args);
}

async function Act(page, act) {
  const previous = await ShownRecipe(page);
  await act();
  return WaitLinked(page, previous);
}

// The attribute page whose legend is `legend` (Color or Mask).
const Page = (page, legend) => page.locator('fieldset.attribute-page').filter({
  has: page.locator(':scope > legend', { hasText: new RegExp(`^${legend}$`) }) });

async function ByChooser(page, legend, name, bytes = PICTURES[name]()) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'),
                                       Page(page, legend).getByRole('button', { name: 'Load…' }).click()]);
  await chooser.setFiles({ name, mimeType: 'application/octet-stream', buffer: Buffer.from(bytes) });
}

function TransferOf(page, name, bytes) {
  return page.evaluateHandle(([n, b64]) => {
    const data = new DataTransfer();
    data.items.add(new File([Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))], n));
    return data;
  }, [name, Buffer.from(bytes).toString('base64')]);
}

async function ByDrop(page, legend, name) {
  const transfer = await TransferOf(page, name, PICTURES[name]());
  await Page(page, legend).dispatchEvent('drop', { dataTransfer: transfer });
}

// A paste while the page's Load button has the focus.
async function ByPaste(page, legend, name) {
  await Page(page, legend).getByRole('button', { name: 'Load…' }).focus();
  const transfer = await TransferOf(page, name, PICTURES[name]());
  await page.evaluate((data) => document.activeElement.dispatchEvent(
      new ClipboardEvent('paste', { clipboardData: data, bubbles: true })), transfer);
}

// The colour map a picture of `width` x `height` pixels, pixel (x, y) colour(x, y),
// gives when stretched by the window's rule: target t of 0..438 takes source
// floor(t * size / 439); column and row 439 stay white.
function StretchedMap(width, height, colour) {
  const rgba = Buffer.alloc(440 * 440 * 4, 255);
  for (let y = 0; y < 439; ++y)
    for (let x = 0; x < 439; ++x) {
      const [r, g, b] = colour(Math.floor((x * width) / 439), Math.floor((y * height) / 439));
      rgba.set([r, g, b, 255], (y * 440 + x) * 4);
    }
  return { width: 440, height: 440, rgba };
}

// The "Placement Mask" view of a grey picture stretched into the mask: black where
// the luma is below half-way, white elsewhere and on column and row 439, with the red
// frame of the box of the white pixels in columns and rows 1..438, drawn one pixel
// narrower and lower than the box.
function MaskView(width, height, grey) {
  const white = (x, y) => x === 439 || y === 439 ||
      grey(Math.floor((x * width) / 439), Math.floor((y * height) / 439)) >= 128;
  const rgba = Buffer.alloc(440 * 440 * 4, 255);
  let left = 440, top = 440, right = -1, bottom = -1;
  for (let y = 0; y < 440; ++y)
    for (let x = 0; x < 440; ++x) {
      if (!white(x, y)) rgba.set([0, 0, 0, 255], (y * 440 + x) * 4);
      else if (x >= 1 && y >= 1 && x <= 438 && y <= 438) {
        left = Math.min(left, x); right = Math.max(right, x);
        top = Math.min(top, y); bottom = Math.max(bottom, y);
      }
    }
  const lastX = right - 1, lastY = bottom - 1;
  for (let y = top; y <= lastY; ++y)
    for (let x = left; x <= lastX; ++x)
      if (x === left || x === lastX || y === top || y === lastY) rgba.set([255, 0, 0, 255], (y * 440 + x) * 4);
  return { width: 440, height: 440, rgba };
}

const PictureStatus = (page) => page.locator('#picture-status').textContent();

test('PNG and BMP colour maps and masks loaded by chooser, drop and paste draw the renderer\'s pixels', async () => {
  const { page, errors, close } = await OpenPage();
  await page.goto(base + '#recipe=' + encodeURIComponent(START));
  await WaitLinked(page);
  const steps = [
    [() => ByChooser(page, 'Color', 'colour.png'), { colorMap: 'colour.png' }],
    [() => ByDrop(page, 'Mask', 'mask.bmp'), { colorMap: 'colour.png', mask: 'mask.bmp' }],
    [() => ByPaste(page, 'Color', 'colour.bmp'), { colorMap: 'colour.bmp', mask: 'mask.bmp' }],
    [() => ByChooser(page, 'Mask', 'mask.png'), { colorMap: 'colour.bmp', mask: 'mask.png' }],
    [() => ByChooser(page, 'Color', 'translucent.png'), { colorMap: 'translucent.png', mask: 'mask.png' }],
  ];
  const shown = [];
  for (const [act, files] of steps) {
    const what = JSON.stringify(files);
    const recipe = await Act(page, act);
    assert.match(await PictureStatus(page), /^Loaded "/, what);
    const pixels = await CanvasPixels(page);
    AssertSamePixels(pixels, RenderedWith(files, recipe), what);
    // The link carries the pictures: its recipe draws the same in the renderer.
    const linked = LinkRecipe(page.url());
    assert.equal(linked, recipe, what);
    assert.equal(linked.split('\n').length, 1 + Object.keys(files).length, what);
    AssertSamePixels(RecipePixels(linked), pixels, `${what}, the link's recipe in kalido-render`);
    shown.push(pixels.rgba);
  }
  for (let i = 1; i < shown.length; ++i) assert.ok(!shown[i].equals(shown[i - 1]), `step ${i + 1} changed nothing`);

  // The "Color Map" view shows the stretched colour map; "Image" the drawing again.
  await page.getByRole('tab', { name: 'Color Map' }).click();
  const over = (c, a) => Math.floor((c * a + 255 * (255 - a) + 127) / 255);
  AssertSamePixels(await CanvasPixels(page, 'picture-view'),
                   StretchedMap(64, 4, (x, y) => { const [r, g, b, a] = Translucent(x, y);
                     return [over(r, a), over(g, a), over(b, a)]; }),
                   'the Color Map view');
  await page.getByRole('tab', { name: 'Placement Mask' }).click();
  AssertSamePixels(await CanvasPixels(page, 'picture-view'), MaskView(37, 29, (x, y) => (x * 13 + y * 5) % 256),
                   'the Placement Mask view');
  await page.getByRole('tab', { name: 'Image' }).click();
  assert.equal(await page.locator('#picture-view').isHidden(), true);

  // The link opened in a new browser context shows the identical drawing.
  const other = await OpenPage();
  await other.page.goto(page.url());
  await WaitLinked(other.page);
  assert.equal(await ShownRecipe(other.page), await ShownRecipe(page));
  AssertSamePixels(await CanvasPixels(other.page), await CanvasPixels(page), 'the link in a new browser');
  // Its controls go on from the pictures: a setting keeps them.
  const withRandomFill = await Act(other.page, () => Page(other.page, 'Color').getByLabel('Random').last().check());
  assert.match(withRandomFill, /--set Color_FC2=1 [^\n]*\ncolor-map-png: [^\n]+\nmask-png: /);
  AssertSamePixels(await CanvasPixels(other.page), RecipePixels(withRandomFill), 'a setting after the link');
  assert.deepEqual(other.errors, []);
  await other.close();
  assert.deepEqual(errors, []);
  await close();
});

test('a picture too large for the link is named in it and asked for, the saved SVG carries it and the saved PDF is drawn with it', async () => {
  const { page, errors, close } = await OpenPage();
  await page.goto(base + '#recipe=' + encodeURIComponent(START));
  await WaitLinked(page);
  const recipe = await Act(page, () => ByChooser(page, 'Color', 'noise.png'));
  const pixels = await CanvasPixels(page);
  AssertSamePixels(pixels, RenderedWith({ colorMap: 'noise.png' }, recipe), 'the noise colour map');
  const picture = /\ncolor-map-png: ([A-Za-z0-9+/=]+)$/.exec(recipe);
  assert.ok(picture && Buffer.from(picture[1], 'base64').length > 16 * 1024, 'a PNG over 16 KB');
  // The link holds the renderer's note instead of the picture.
  const linked = LinkRecipe(page.url());
  assert.equal(linked, recipe.split('\n')[0] +
      '\nNote: a loaded colour map was in force; add --color-map FILE with the same picture.');
  assert.ok(page.url().length < 400, `${page.url().length} characters`);

  // The saved SVG carries the picture, byte for byte the renderer's file, and the
  // saved PDF is drawn with it as the renderer draws it.
  const Saved = async (format) => {
    await page.selectOption('#save-format', format);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
    const chunks = [];
    for await (const chunk of await download.createReadStream()) chunks.push(chunk);
    return Buffer.concat(chunks);
  };
  const svg = await Saved('svg');
  assert.ok(svg.includes('color-map-png: ' + picture[1]));
  assert.ok(svg.equals(RendererFile(recipe, 'svg')), 'the saved SVG is the renderer\'s');
  const pdf = await Saved('pdf');
  assert.ok(pdf.equals(RendererFile(recipe, 'pdf')), 'the saved PDF is the renderer\'s');
  assert.ok(!pdf.equals(RendererFile(recipe.split('\n')[0], 'pdf')), 'the PDF is drawn with the picture');

  // Opened elsewhere, the page asks for the picture; loading the same file there
  // gives the identical drawing.
  const other = await OpenPage();
  await other.page.goto(page.url());
  await WaitLinked(other.page);
  assert.match(await PictureStatus(other.page), /loaded colour map that its link does not carry: load the same picture on the Color page/);
  const again = await Act(other.page, () => ByChooser(other.page, 'Color', 'noise.png'));
  assert.equal(again, recipe);
  AssertSamePixels(await CanvasPixels(other.page), pixels, 'the picture loaded after the link');
  // The saved SVG dropped on a page opens the drawing with its picture.
  const transfer = await TransferOf(other.page, 'saved.svg', svg);
  await Act(other.page, () => other.page.getByLabel('Use object placement mask').uncheck());
  const opened = await Act(other.page, () => other.page.dispatchEvent('#square', 'drop', { dataTransfer: transfer }));
  assert.equal(opened, recipe);
  AssertSamePixels(await CanvasPixels(other.page), pixels, 'the saved SVG dropped on the page');
  assert.deepEqual(other.errors, []);
  await other.close();
  assert.deepEqual(errors, []);
  await close();
});

test('damaged, unknown, huge and non-bitmap pictures are refused with the window\'s messages', async () => {
  const { page, errors, close } = await OpenPage();
  await page.goto(base + '#recipe=' + encodeURIComponent(START));
  const recipe = await WaitLinked(page);
  const before = await CanvasPixels(page);
  // A PNG whose header declares 100000 x 100000 pixels, and nothing after it.
  const huge = Buffer.from(MakePng(1, 1, () => [0, 0, 0]));
  huge.writeUInt32BE(100000, 16);
  huge.writeUInt32BE(100000, 20);
  const cases = [
    ['cut.bmp', PICTURES['colour.bmp']().subarray(0, 100), /Cannot load "cut.bmp" as the colour map: Bitmap image is not valid$/],
    ['cut.png', PICTURES['colour.png']().subarray(0, 60), /Cannot load "cut.png" as the colour map: Bitmap image is not valid$/],
    ['huge.png', huge, /Cannot load "huge.png" as the colour map: Bitmap image is not valid$/],
    ['notes.xyz', Buffer.from('text'), /Cannot load "notes.xyz" as the colour map: Unknown picture file extension \(.xyz\)$/],
    ['icon.ico', Buffer.from('any'), /"icon.ico" is no bitmap: the colour map stays as it was\.$/],
  ];
  for (const [name, bytes, message] of cases) {
    await ByChooser(page, 'Color', name, bytes);
    await page.waitForFunction(() => !/^Loading/.test(document.getElementById('picture-status').textContent));
    assert.match(await PictureStatus(page), message);
    assert.equal(await ShownRecipe(page), recipe, name);
  }
  AssertSamePixels(await CanvasPixels(page), before, 'the drawing after the refused pictures');
  assert.deepEqual(errors, []);
  await close();
});

test('a recipe whose picture is damaged or not 440 x 440 is refused with the renderer\'s message', async () => {
  const small = Buffer.from(MakePng(20, 20, () => [1, 2, 3])).toString('base64');
  for (const [line, message] of [
    ['color-map-png: ' + small, /the embedded colour map is not 440 x 440 pixels/],
    ['mask-png: iVBORw0KGgo=', /the embedded mask is not a PNG picture/],
  ]) {
    const { page, close } = await OpenPage();
    await page.goto(base + '#recipe=' + encodeURIComponent(START + '\n' + line));
    await page.waitForFunction(() => document.body.dataset.state === 'error');
    assert.match(await page.locator('#message').textContent(), message);
    await close();
    // The renderer refuses the same recipe.
    const file = path.join(work, 'bad.txt');
    writeFileSync(file, START + '\n' + line + '\n');
    assert.notEqual(RunRenderer(['--recipe', file, '--format', 'png']).status, 0);
  }
});

test('the Paste button loads the clipboard\'s picture, and says so when it holds none', async () => {
  const { page, errors, close } = await OpenPage({ permissions: ['clipboard-read', 'clipboard-write'] });
  await page.goto(base + '#recipe=' + encodeURIComponent(START));
  const recipe = await WaitLinked(page);
  await page.evaluate(() => navigator.clipboard.writeText('no picture'));
  await Page(page, 'Mask').getByRole('button', { name: 'Paste' }).click();
  await page.waitForFunction(() => document.getElementById('picture-status').textContent !== '');
  assert.equal(await PictureStatus(page), 'The clipboard holds no picture.');
  assert.equal(await ShownRecipe(page), recipe);
  await page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    await navigator.clipboard.write([new ClipboardItem({ 'image/png': new Blob([bytes], { type: 'image/png' }) })]);
  }, Buffer.from(PICTURES['mask.png']()).toString('base64'));
  const pasted = await Act(page, () => Page(page, 'Mask').getByRole('button', { name: 'Paste' }).click());
  AssertSamePixels(await CanvasPixels(page), RenderedWith({ mask: 'mask.png' }, pasted), 'the pasted mask');
  assert.deepEqual(errors, []);
  await close();
});
