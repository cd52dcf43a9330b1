// The browser page against kalido-render: the square's pixels must be exactly the
// renderer's PNG of the same recipe at the same scale. Runs Debian's Chromium
// through playwright-core over the site scripts/web.sh builds.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { AssertSamePixels, CanvasPixels, HashRecipe, OpenPage, RecipePixels, RendererPixels,
         ShownRecipe, UseSite, WaitDrawn, WaitRedrawn, base } from './harness.js';

UseSite();

test('the first picture is the start-up picture at 1, 2 and 4 device pixels per pixel', async () => {
  for (const scale of [1, 2, 4]) {
    const { page, errors, close } = await OpenPage({ scale });
    await page.goto(base);
    await WaitDrawn(page);
    AssertSamePixels(await CanvasPixels(page),
                     RendererPixels(['--page', '13', '--runs', '11', '--scale', String(scale)]),
                     `start-up picture at scale ${scale}`);
    assert.equal(await page.locator('#page').inputValue(), '13');
    assert.deepEqual(errors, []);
    await close();
  }
});

test('recipes in the location draw what the renderer draws, on load and on hashchange', async () => {
  const recipes = [
    'kalido-render --page Web --set Web1_1=7',
    'kalido-render --page Radial --set RTB1=60 --set RTB2=5 --seed 42',
    'kalido-render --page "Rays 2" --set Rays2_1=40 --seed 7 --runs 3',
  ];
  const { page, errors, close } = await OpenPage();
  await page.goto(base + '#recipe=' + encodeURIComponent(recipes[0]));
  await WaitDrawn(page);
  for (const [i, recipe] of recipes.entries()) {
    if (i > 0) {
      const previous = await ShownRecipe(page);
      await page.evaluate((r) => { location.hash = '#recipe=' + encodeURIComponent(r); }, recipe);
      await WaitRedrawn(page, previous);
    }
    AssertSamePixels(await CanvasPixels(page), RecipePixels(recipe), recipe);
  }
  // The page's own controls follow the recipe: Rays 2's first slider stands at 40.
  assert.equal(await page.locator('input[name="Rays2_1"]').inputValue(), '40');
  assert.deepEqual(errors, []);
  await close();
});

test('a control change draws the new recipe and writes it into the location', async () => {
  const { page, errors, close } = await OpenPage();
  const start = 'kalido-render --page Radial --set RTB1=60 --seed 3';
  await page.goto(base + '#recipe=' + encodeURIComponent(start));
  await WaitDrawn(page);
  const before = await CanvasPixels(page);
  const slider = page.locator('input[name="RTB2"]');
  await slider.focus();
  // The slider keeps the focus after each redraw, so its keys go on: 7 -> 9 -> 8.
  for (const [key, value] of [['ArrowRight', 8], ['ArrowRight', 9], ['ArrowLeft', 8]]) {
    await page.keyboard.press(key);
    await page.waitForFunction((v) => document.body.dataset.linked?.includes(`RTB2=${v} `), value);
  }
  const recipe = HashRecipe(page.url());
  assert.match(recipe, /--page 12 .*--set RTB1=60 --set RTB2=8 .*--seed \d+/);
  await WaitDrawn(page, recipe);
  const after = await CanvasPixels(page);
  AssertSamePixels(after, RecipePixels(recipe), recipe);
  assert.ok(!after.rgba.equals(before.rgba), 'the picture changed');
  assert.equal(await page.locator('input[name="RTB2"] + output').textContent(), '8');
  assert.deepEqual(errors, []);
  await close();
});

test('the page selector and each kind of control draw what their recipe draws', async () => {
  const { page, errors, close } = await OpenPage();
  await page.goto(base + '#recipe=' + encodeURIComponent('kalido-render --page 13 --seed 11'));
  await WaitDrawn(page);
  // Each step, then what the recipe it writes must say; the seed goes on from drawing
  // to drawing.
  const steps = [
    [() => page.selectOption('#page', { label: 'OBJ Fill' }), /^kalido-render --page 4 --seed \d+$/],
    [() => page.getByLabel('Rectangles').check(), /--page 4 --set Fill1_RB2=1 --seed \d+$/],
    [() => page.getByLabel('Equal sides').uncheck(), /--set Fill1_CB1=0 --set Fill1_RB2=1 --seed \d+$/],
    [() => page.selectOption('#page', { label: 'Liss2' }), /^kalido-render --page 10 .*--seed \d+$/],
    [async () => { await page.fill('input[name="Liss2_2"]', '2.5'); await page.keyboard.press('Tab'); },
     /--set Liss2_2=2\.5 /],
    [() => page.selectOption('select[name="Liss2_F"]', '1'), /--set Liss2_F=1 /],
    // Mosaic reseeds from the clock: choosing it fixes a clock in the recipe.
    [() => page.selectOption('#page', { label: 'Mosaic' }), /^kalido-render --page 11 .*--seed \d+ --clock \d+$/],
  ];
  for (const [act, expected] of steps) {
    const previous = await ShownRecipe(page);
    await act();
    await WaitRedrawn(page, previous);
    const recipe = HashRecipe(page.url());
    assert.match(recipe, expected);
    assert.equal(await ShownRecipe(page), recipe);
    AssertSamePixels(await CanvasPixels(page), RecipePixels(recipe), recipe);
  }
  assert.deepEqual(errors, []);
  await close();
});

test('another page starts with its own control points, not the recipe\'s', async () => {
  const { page, errors, close } = await OpenPage();
  await page.goto(base + '#recipe=' + encodeURIComponent('kalido-render --page 2 --set Point1=10,20 --seed 4'));
  await WaitDrawn(page);
  assert.match(await ShownRecipe(page), /--set Point1=10,20 /);
  const previous = await ShownRecipe(page);
  await page.selectOption('#page', { label: 'Rays 2' });
  await WaitRedrawn(page, previous);
  const recipe = HashRecipe(page.url());
  assert.match(recipe, /^kalido-render --page 3 /);
  assert.doesNotMatch(recipe, /Point1=10,20/);
  AssertSamePixels(await CanvasPixels(page), RecipePixels(recipe), recipe);
  assert.deepEqual(errors, []);
  await close();
});

test('a bad recipe shows its message over the square', async () => {
  const { page, errors, close } = await OpenPage();
  for (const [recipe, expected] of [
    ['kalido-render --page 99', /page/i],
    ['kalido-render --page Web --set Web1_1=500', /Web1_1/],
    ['kalido-render --page Web --set NoSuchControl=1', /NoSuchControl/],
    ['kalido-render --page Web --output x.svg', /--output|file/i],
    ['kalido-render --page Web --seed ' + '9'.repeat(1 << 20), /longer/],
    ['kalido-render --page Mosaic', /clock/],
  ]) {
    await page.goto(base + '#recipe=' + encodeURIComponent(recipe));
    await page.waitForFunction(() => document.body.dataset.state === 'error');
    const message = page.locator('#message');
    assert.ok(await message.isVisible(), recipe);
    assert.match(await message.textContent(), expected, recipe);
  }
  await page.goto(base + '#recipe=%E0%A4%A');
  await page.waitForFunction(() => document.body.dataset.state === 'error');
  assert.match(await page.locator('#message').textContent(), /URL encoding/);
  assert.deepEqual(errors, []);
  await close();
});

test('the narrow layout fits 390 CSS pixels with inputs at least 44 pixels tall', async () => {
  const { page, errors, close } = await OpenPage({ width: 390, height: 844, scale: 3 });
  await page.goto(base + '#recipe=' + encodeURIComponent('kalido-render --page Radial'));
  await WaitDrawn(page);
  assert.ok(await page.evaluate(() => document.scrollingElement.scrollWidth) <= 390);
  // Those shown: the width slider hides while the width rule is off.
  const boxes = await page.evaluate(() => [...document.querySelectorAll('input, select')]
      .filter((e) => e.checkVisibility()).map(
      (e) => ({ name: e.name || e.id, height: e.getBoundingClientRect().height })));
  assert.ok(boxes.length > 3);
  for (const box of boxes) assert.ok(box.height >= 44, `${box.name}: ${box.height} px tall`);
  // Square on top, controls below.
  const square = await page.locator('#square').boundingBox();
  const controls = await page.locator('#controls').boundingBox();
  assert.ok(controls.y >= square.y + square.height);
  assert.deepEqual(errors, []);
  await close();
});

test('the wide layout puts the square and the controls side by side', async () => {
  const { page, errors, close } = await OpenPage({ width: 1000, height: 800 });
  await page.goto(base);
  await WaitDrawn(page);
  const square = await page.locator('#square').boundingBox();
  const controls = await page.locator('#controls').boundingBox();
  assert.equal(square.width, 440);
  assert.ok(controls.x >= square.x + square.width);
  // The fourteen pages by their tab captions, in tab order.
  assert.deepEqual(await page.locator('#page option').allTextContents(), [
    'Rapid', 'Liss1', 'Rays 1', 'Rays 2', 'OBJ Fill', 'Rnd path', 'Rnd points', 'Rnd lines',
    'Crv line', 'Web', 'Liss2', 'Mosaic', 'Radial', 'NonOverlap']);
  assert.deepEqual(errors, []);
  await close();
});
