// The page's links, history, files and offline use in Chromium, against
// kalido-render: a link opened elsewhere, a saved file and the clipboard's picture
// must be exactly what the renderer makes of the same recipe.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  UseSite, OpenPage, WaitLinked, ShownRecipe, LinkRecipe, CanvasPixels, AssertSamePixels,
  AssertShows, RendererFile, RecipePixels, PngPixels, RecipeFilePixels, base, site,
} from './harness.js';
import { StartStaticServer } from './static_server.js';

UseSite();

const Plain = (recipe) => base + '#recipe=' + encodeURIComponent(recipe);

// Moves a slider by keys; the slider keeps the focus after each redraw.
async function SliderKeys(page, name, ...keys) {
  await page.locator(`input[name="${name}"]`).focus();
  for (const key of keys) {
    const previous = await ShownRecipe(page);
    await page.keyboard.press(key);
    await WaitLinked(page, previous);
  }
}

async function Act(page, act) {
  const previous = await ShownRecipe(page);
  await act();
  return WaitLinked(page, previous);
}

async function OpenAt(url, options) {
  const opened = await OpenPage(options);
  await opened.page.goto(url);
  await WaitLinked(opened.page);
  return opened;
}

test('edits on several pages give links that draw the same in a new browser and in kalido-render', async () => {
  const { page, errors, close } = await OpenAt(base);
  // The start-up picture's own link is short.
  assert.ok(page.url().length < 200, page.url());
  assert.match(new URL(page.url()).hash, /^#d=1/);
  const edits = [
    ['Web', async () => { await Act(page, () => page.selectOption('#page', { label: 'Web' }));
                          await SliderKeys(page, 'Web1_1', 'ArrowLeft', 'ArrowLeft'); }],
    ['Radial', async () => { await Act(page, () => page.selectOption('#page', { label: 'Radial' }));
                             await SliderKeys(page, 'RTB1', 'ArrowLeft'); await SliderKeys(page, 'RTB2', 'ArrowRight'); }],
    ['OBJ Fill', async () => { await Act(page, () => page.selectOption('#page', { label: 'OBJ Fill' }));
                               await Act(page, () => page.getByLabel('Rectangles').check());
                               await Act(page, () => page.getByLabel('Equal sides').uncheck()); }],
    ['Liss2', async () => { await Act(page, () => page.selectOption('#page', { label: 'Liss2' }));
                            await Act(page, async () => { await page.fill('input[name="Liss2_2"]', '2.5');
                                                          await page.keyboard.press('Tab'); }); }],
    ['Rays 2', async () => { await Act(page, () => page.selectOption('#page', { label: 'Rays 2' }));
                             await SliderKeys(page, 'Rays2_1', 'ArrowRight'); }],
    ['Mosaic', () => Act(page, () => page.selectOption('#page', { label: 'Mosaic' }))],
  ];
  for (const [caption, edit] of edits) {
    await edit();
    const url = page.url();
    const recipe = LinkRecipe(url);
    assert.equal(await ShownRecipe(page), recipe, caption);
    assert.ok(url.length < 300, `${caption}: ${url}`);
    const here = await CanvasPixels(page);
    AssertSamePixels(here, RecipePixels(recipe), `${caption}: the renderer's drawing of ${recipe}`);
    const elsewhere = await OpenAt(url);
    assert.equal(await ShownRecipe(elsewhere.page), recipe, caption);
    assert.equal(elsewhere.page.url(), url, `${caption}: the opened link stays as it was`);
    AssertSamePixels(await CanvasPixels(elsewhere.page), here, `${caption}: opened in a new browser`);
    assert.deepEqual(elsewhere.errors, []);
    await elsewhere.close();
  }
  assert.deepEqual(errors, []);
  await close();
});

test('a readable link is shown and its location becomes the short link', async () => {
  const recipe = 'kalido-render --page 9 --set Web1_1=7 --seed 5';
  const { page, errors, close } = await OpenAt(Plain(recipe));
  assert.equal(LinkRecipe(page.url()), await ShownRecipe(page));
  await AssertShows(page, LinkRecipe(page.url()), 'the readable link');
  AssertSamePixels(await CanvasPixels(page), RecipePixels(recipe), 'the readable link\'s recipe');
  // A damaged short link shows its message and keeps the location.
  await page.evaluate(() => { location.hash = '#d=1AAAA'; });
  await page.waitForFunction(() => document.body.dataset.state === 'error');
  assert.match(await page.locator('#message').textContent(), /damaged/);
  assert.equal(new URL(page.url()).hash, '#d=1AAAA');
  assert.deepEqual(errors, []);
  await close();
});

test('Back and Forward walk the drawings: browser buttons, Ctrl+Z, Ctrl+Shift+Z, Alt+arrows', async () => {
  const { page, errors, close } = await OpenAt(Plain('kalido-render --page 12 --seed 3'));
  const drawings = [];  // [recipe, url]
  const Keep = async () => drawings.push([await ShownRecipe(page), page.url()]);
  await Keep();
  await SliderKeys(page, 'RTB2', 'ArrowRight');
  await Keep();
  await Act(page, () => page.selectOption('#page', { label: 'Web' }));
  await Keep();
  await SliderKeys(page, 'Web1_1', 'ArrowLeft');
  await Keep();
  const Step = async (how, to) => {
    const previous = await ShownRecipe(page);
    await how();
    await WaitLinked(page, previous);
    const [recipe, url] = drawings[to];
    assert.equal(page.url(), url, `step to drawing ${to}`);
    await AssertShows(page, recipe, `drawing ${to}`);
  };
  const lowered = Number(/Web1_1=(\d+)/.exec(drawings[3][0])[1]);
  await Step(() => page.keyboard.press('Control+z'), 2);
  // The controls follow: the Web slider stands where it stood before one step down.
  assert.equal(await page.locator('input[name="Web1_1"]').inputValue(), String(lowered + 1));
  await Step(() => page.keyboard.press('Control+z'), 1);
  await Step(() => page.keyboard.press('Alt+ArrowLeft'), 0);
  // At the first drawing Back leads nowhere: the next Forward is drawing 1, not
  // drawing 0 again after leaving the page.
  await page.keyboard.press('Control+z');
  await Step(() => page.keyboard.press('Control+Shift+z'), 1);
  await Step(() => page.keyboard.press('Alt+ArrowRight'), 2);
  await Step(() => page.goForward(), 3);
  await Step(() => page.goBack(), 2);
  // The history outlives a reload.
  await page.reload();
  await WaitLinked(page);
  await AssertShows(page, drawings[2][0], 'drawing 2 after the reload');
  await Step(() => page.keyboard.press('Control+Shift+z'), 3);
  await Step(() => page.keyboard.press('Control+z'), 2);
  // A new edit drops the drawings after the one shown.
  await SliderKeys(page, 'Web1_1', 'Home');
  drawings[4] = [await ShownRecipe(page), page.url()];
  await page.keyboard.press('Control+Shift+z');
  await Step(() => page.keyboard.press('Control+z'), 2);
  await Step(() => page.keyboard.press('Control+Shift+z'), 4);
  assert.deepEqual(errors, []);
  await close();
});

test('an edit that gives the same drawing again adds no entry', async () => {
  const { page, errors, close } = await OpenAt(Plain('kalido-render --page Liss2 --seed 4'));
  const first = await ShownRecipe(page);
  const Type = async (text) => {
    await page.fill('input[name="Liss2_2"]', text);
    await page.keyboard.press('Tab');
  };
  const typed = await Act(page, () => Type('2.5'));
  // "2.50" is the same value: the same drawing, drawn again without a new entry.
  await Type('2.50');
  await page.waitForFunction((r) => document.getElementById('square').dataset.recipe === r, typed);
  const chosen = await Act(page, () => page.selectOption('select[name="Liss2_F"]', '1'));
  await Act(page, () => page.keyboard.press('Control+z'));
  assert.equal(await ShownRecipe(page), typed);
  await Act(page, () => page.keyboard.press('Control+z'));
  assert.equal(await ShownRecipe(page), first);
  await Act(page, () => page.keyboard.press('Alt+ArrowRight'));
  await Act(page, () => page.keyboard.press('Alt+ArrowRight'));
  assert.equal(await ShownRecipe(page), chosen);
  assert.deepEqual(errors, []);
  await close();
});

test('a key held down on a slider is one edit: one entry, kept once among the recent drawings', async () => {
  const { page, errors, close } = await OpenAt(Plain('kalido-render --page Radial --seed 6'));
  const first = await ShownRecipe(page);
  const slider = page.locator('input[name="RTB1"]');
  await slider.focus();
  // Three key-downs without a release: the first one and two repeats.
  for (let i = 0; i < 3; ++i) {
    const previous = await ShownRecipe(page);
    await page.keyboard.down('ArrowRight');
    await WaitLinked(page, previous);
  }
  await page.keyboard.up('ArrowRight');
  const held = await ShownRecipe(page);
  assert.match(held, /--set RTB1=23 /);
  assert.equal(LinkRecipe(page.url()), held);
  await Act(page, () => page.keyboard.press('Control+z'));
  assert.equal(await ShownRecipe(page), first);
  await Act(page, () => page.keyboard.press('Control+Shift+z'));
  assert.equal(await ShownRecipe(page), held);
  const kept = await page.evaluate(() => JSON.parse(localStorage.getItem('kalido.recentDrawings')).map((e) => e.recipe));
  assert.deepEqual(kept, [held, first]);
  assert.deepEqual(errors, []);
  await close();
});

test('a control point dragged from press to release is one entry of the history', async () => {
  const { page, errors, close } = await OpenAt(Plain('kalido-render --page 2 --seed 5'));
  const first = await ShownRecipe(page);
  const box = await page.locator('.point[data-tag="4"]').boundingBox();
  const at = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  for (const [dx, dy] of [[-20, 10], [-40, 30], [-60, 40]]) {
    const previous = await ShownRecipe(page);
    await page.mouse.move(at.x + dx, at.y + dy);
    await WaitLinked(page, previous);
  }
  await page.mouse.up();
  const dropped = await ShownRecipe(page);
  assert.match(dropped, /--set Point4=348,248 /);
  assert.equal(LinkRecipe(page.url()), dropped);
  await Act(page, () => page.keyboard.press('Control+z'));
  assert.equal(await ShownRecipe(page), first);
  await Act(page, () => page.keyboard.press('Control+Shift+z'));
  await AssertShows(page, dropped, 'the dropped point\'s drawing');
  const kept = await page.evaluate(() => JSON.parse(localStorage.getItem('kalido.recentDrawings')).map((e) => e.recipe));
  assert.deepEqual(kept, [dropped, first]);
  assert.deepEqual(errors, []);
  await close();
});

test('the history panel keeps the recent drawings across a reload, at most 200, and shows one by a click', async () => {
  const { page, context, errors, close } = await OpenPage();
  // 205 drawings kept from earlier visits, newest first.
  const old = Array.from({ length: 205 }, (_, i) => `kalido-render --page 9 --seed ${1000 - i}`);
  await context.addInitScript((list) => {
    if (!localStorage.getItem('kalido.recentDrawings'))
      localStorage.setItem('kalido.recentDrawings', JSON.stringify(list.map((recipe, i) => ({ recipe, time: 1000 - i }))));
  }, old);
  await page.goto(Plain('kalido-render --page 12 --seed 3'));
  const first = await WaitLinked(page);
  await SliderKeys(page, 'RTB1', 'ArrowRight');
  const second = await ShownRecipe(page);
  await page.reload();
  await WaitLinked(page);
  await page.click('#history');
  await page.waitForFunction(() => document.getElementById('history-panel').dataset.ready === '1');
  const listed = await page.locator('.thumb').evaluateAll((buttons) => buttons.map((b) => b.dataset.recipe));
  assert.equal(listed.length, 200);
  assert.deepEqual(listed.slice(0, 4), [second, first, old[0], old[1]]);
  // The thumbnails are drawn: none is left blank white.
  const blank = await page.locator('.thumb canvas').evaluateAll((canvases) => canvases.filter((c) => {
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    return d.every((v) => v === 255);
  }).length);
  assert.equal(blank, 0);
  // A click shows that drawing as a new entry; Back returns.
  await Act(page, () => page.locator(`.thumb[data-recipe="${old[1]}"]`).click());
  const opened = await ShownRecipe(page);
  AssertSamePixels(await CanvasPixels(page), RecipePixels(old[1]), 'the drawing clicked');
  assert.equal(LinkRecipe(page.url()), opened);
  await Act(page, () => page.keyboard.press('Control+z'));
  assert.equal(await ShownRecipe(page), second);
  assert.deepEqual(errors, []);
  await close();
});

// Saves the shown drawing in `choice` and returns the download.
async function SaveAs(page, choice) {
  await page.selectOption('#save-format', choice);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
  const stream = await download.createReadStream();
  const chunks = [];
  for await (const chunk of stream) chunks.push(chunk);
  return { name: download.suggestedFilename(), bytes: Buffer.concat(chunks) };
}

// The seed of the drawing's own run, from the recipe the renderer's SVG carries.
const SvgSeed = (svg) => /--seed (\d+)/.exec(svg.toString())[1];

test('saved SVG, PDF, EMF and PNG files (1x to 10x) are the renderer\'s bytes', async () => {
  const { page, errors, close } = await OpenPage();
  for (const [recipe, stem, scales] of [
    ['kalido-render --page Radial --set RTB1=60 --seed 42', 'radial', [1, 10]],
    ['kalido-render --page 13 --runs 11', 'nonoverlap', [2]],
    ['kalido-render --page Mosaic --clock 77 --seed 5', 'mosaic', [4]],
    ['kalido-render --page "Rays 2" --set Point1=100,300 --seed 9', 'rays-2', [1]],
  ]) {
    await page.goto(Plain(recipe));
    await WaitLinked(page);
    const svg = RendererFile(recipe, 'svg');
    const name = `${stem}-seed${SvgSeed(svg)}`;
    const savedSvg = await SaveAs(page, 'svg');
    assert.equal(savedSvg.name, name + '.svg');
    assert.ok(savedSvg.bytes.equals(svg), `${recipe}: the saved SVG is the renderer's`);
    const savedPdf = await SaveAs(page, 'pdf');
    assert.equal(savedPdf.name, name + '.pdf');
    assert.ok(savedPdf.bytes.subarray(0, 9).equals(Buffer.from('%PDF-1.4\n')), `${recipe}: a PDF`);
    assert.ok(savedPdf.bytes.equals(RendererFile(recipe, 'pdf')), `${recipe}: the saved PDF is the renderer's`);
    const savedEmf = await SaveAs(page, 'emf');
    assert.equal(savedEmf.name, name + '.emf');
    assert.ok(savedEmf.bytes.equals(RendererFile(recipe, 'emf')), `${recipe}: the saved EMF is the renderer's`);
    for (const scale of scales) {
      const png = await SaveAs(page, 'png' + scale);
      assert.equal(png.name, name + '.png');
      assert.ok(png.bytes.equals(RendererFile(recipe, 'png', scale)), `${recipe}: the saved PNG at ${scale}x is the renderer's`);
    }
    assert.equal(await page.locator('#file-status').textContent(), `Saved "${name}.png".`);
  }
  assert.deepEqual(errors, []);
  await close();
});

// What the clipboard holds: { 'text/plain': string, 'image/png': Buffer, ... }.
async function ClipboardContents(page) {
  const items = await page.evaluate(async () => {
    const out = {};
    for (const item of await navigator.clipboard.read())
      for (const type of item.types) {
        const bytes = new Uint8Array(await (await item.getType(type)).arrayBuffer());
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        out[type] = btoa(text);
      }
    return out;
  });
  return Object.fromEntries(Object.entries(items).map(([type, b64]) => [type, Buffer.from(b64, 'base64')]));
}

// SVG markup with its XML declaration and its final line break left out and every
// empty element written with a closing tag.
const SameMarkup = (svg) => svg.replace(/^(<\?xml[^>]*\?>|<!--\?xml[^>]*\?-->)\s*/, '')
    .replace(/<(\w+)([^<>]*?)\/>/g, '<$1$2></$1>').trimEnd();

test('Copy and Ctrl+C put the link, the PNG and the SVG on the clipboard', async () => {
  const { page, errors, close } = await OpenPage({ permissions: ['clipboard-read', 'clipboard-write'] });
  await page.goto(Plain('kalido-render --page Web --set Web1_1=7 --seed 2'));
  let recipe = await WaitLinked(page);
  const svgAccepted = await page.evaluate(() => ClipboardItem.supports?.('image/svg+xml') === true);
  for (const [copy, next] of [[() => page.click('#copy'), 'Rnd lines'], [() => page.keyboard.press('Control+c'), null]]) {
    await page.evaluate(() => { document.getElementById('file-status').textContent = ''; });
    await copy();
    await page.waitForFunction(() => /^Copied/.test(document.getElementById('file-status').textContent));
    const held = await ClipboardContents(page);
    assert.equal(held['text/plain'].toString(), page.url());
    assert.equal(LinkRecipe(held['text/plain'].toString()), recipe);
    AssertSamePixels(PngPixels(held['image/png']), RecipePixels(recipe), 'the copied PNG');
    if (svgAccepted) {
      // Chromium hands the SVG on re-serialized (an HTML comment for the XML
      // declaration, no self-closing tags): the same elements, and the recipe it
      // carries draws the same with the renderer.
      const copied = held['image/svg+xml'];
      assert.equal(SameMarkup(copied.toString()), SameMarkup(RendererFile(recipe, 'svg').toString()));
      AssertSamePixels(RecipeFilePixels(copied), RecipePixels(recipe), 'the copied SVG, read by the renderer');
    }
    // The next copy is of another drawing, with the focus on no control.
    if (next) recipe = await Act(page, () => page.selectOption('#page', { label: next }));
    await page.evaluate(() => document.activeElement.blur());
  }
  assert.deepEqual(errors, []);
  await close();
});

// Drops a file with `bytes` named `name` on the square, as a file dragged from the
// desktop arrives.
async function DropFile(page, name, bytes) {
  const transfer = await page.evaluateHandle(([n, b64]) => {
    const data = new DataTransfer();
    data.items.add(new File([Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))], n));
    return data;
  }, [name, Buffer.from(bytes).toString('base64')]);
  await page.dispatchEvent('#square', 'drop', { dataTransfer: transfer });
}

async function PasteText(page, text) {
  await page.evaluate((t) => {
    const data = new DataTransfer();
    data.setData('text/plain', t);
    document.body.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
  }, text);
}

test('a saved SVG or recipe opens by file chooser, drop or paste, and damaged ones are refused', async () => {
  const { page, errors, close } = await OpenAt(Plain('kalido-render --page 12 --seed 3'));
  const chosen = 'kalido-render --page Web --set Web1_1=7 --seed 7';
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#open')]);
  await Act(page, () => chooser.setFiles({ name: 'web-seed7.svg', mimeType: 'image/svg+xml',
                                           buffer: RendererFile(chosen, 'svg') }));
  AssertSamePixels(await CanvasPixels(page), RecipePixels(chosen), 'the chosen SVG');
  assert.equal(await page.locator('#file-status').textContent(), 'Opened "web-seed7.svg": Web, seed 7');
  const dropped = 'kalido-render --page "Rnd points" --set Line2_1=300 --seed 12 --runs 2';
  await Act(page, () => DropFile(page, 'dropped.svg', RendererFile(dropped, 'svg')));
  AssertSamePixels(await CanvasPixels(page), RecipePixels(dropped), 'the dropped SVG');
  const pasted = 'kalido-render --page Liss1 --seed 21';
  await Act(page, () => PasteText(page, pasted));
  AssertSamePixels(await CanvasPixels(page), RecipePixels(pasted), 'the pasted recipe');
  // Each opened drawing is a new entry: Back leads to the one before it.
  const beforePaste = LinkRecipe(page.url());
  await Act(page, () => page.keyboard.press('Control+z'));
  AssertSamePixels(await CanvasPixels(page), RecipePixels(dropped), 'Back to the dropped SVG');
  await Act(page, () => page.keyboard.press('Control+Shift+z'));
  assert.equal(LinkRecipe(page.url()), beforePaste);

  const shown = await ShownRecipe(page);
  const url = page.url();
  const svg = RendererFile(chosen, 'svg');
  for (const [name, bytes, message] of [
    ['half.svg', svg.subarray(0, svg.length >> 1), 'Cannot open "half.svg": the SVG file is cut short.'],
    ['notes.txt', Buffer.from('just some text'), 'Cannot open "notes.txt": not a KALIDO drawing or recipe.'],
    ['bad.txt', Buffer.from('kalido-render --page 9 --set Web1_1=500'), /^Cannot open "bad.txt": .*Web1_1.*out of range/],
    ['map.txt', Buffer.from('kalido-render --page 9 --seed 1\nmask-png: QUJD\n'), /^Cannot open "map.txt": the embedded mask is not a PNG picture\.$/],
    ['huge.svg', Buffer.alloc((32 << 20) + 10, 0x20), 'Cannot open "huge.svg": the input is larger than 32 MB, far too large for a drawing.'],
  ]) {
    await DropFile(page, name, bytes);
    await page.waitForFunction((n) => document.getElementById('file-status').textContent.includes(n), name);
    const status = await page.locator('#file-status').textContent();
    if (typeof message === 'string') assert.equal(status, message);
    else assert.match(status, message);
    assert.equal(await ShownRecipe(page), shown, name);
    assert.equal(page.url(), url, name);
  }
  await PasteText(page, '');
  assert.equal(await page.locator('#file-status').textContent(), 'The clipboard holds no KALIDO drawing.');
  // A pasted link opens its drawing.
  const link = url.replace(/#.*/, '') + '#recipe=' + encodeURIComponent(chosen);
  await Act(page, () => PasteText(page, link));
  AssertSamePixels(await CanvasPixels(page), RecipePixels(chosen), 'the pasted link');
  assert.deepEqual(errors, []);
  await close();
});

test('after one visit the page opens and draws with the network cut', async () => {
  // A server of its own, stopped below: the network is then really gone.
  const server = await StartStaticServer(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const { page, context, errors, close } = await OpenAt(base);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
  });
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  assert.equal(manifest.name, 'KALIDO');
  assert.ok(manifest.icons.some((icon) => icon.sizes === '256x256'));
  await context.setOffline(true);
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
  // The network is gone for what the site does not hold (the console's report of
  // that failed load is no fault of the page).
  const before = errors.length;
  assert.equal(await page.evaluate(() => fetch('/not-in-the-site.txt').then(() => 'fetched', () => 'failed')),
               'failed');
  errors.splice(before);
  const recipe = 'kalido-render --page Radial --set RTB1=60 --seed 42';
  await page.goto(base + '#recipe=' + encodeURIComponent(recipe));
  await page.reload();
  await WaitLinked(page);
  AssertSamePixels(await CanvasPixels(page), RecipePixels(recipe), 'offline');
  await SliderKeys(page, 'RTB2', 'ArrowRight');
  await AssertShows(page, LinkRecipe(page.url()), 'an edit offline');
  // The icon of the installed app is the program's.
  const icon = await page.evaluate(async () => {
    const bytes = new Uint8Array(await (await fetch('icons/kalido-256.png')).arrayBuffer());
    return btoa(String.fromCharCode(...bytes.subarray(0, 24)));
  });
  assert.ok(Buffer.from(icon, 'base64').subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 13, 10, 26, 10])));
  assert.deepEqual(errors, []);
  await close();
});
