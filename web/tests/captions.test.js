// The pattern pages' captions in the browser: each page shows the window's labels,
// check box and radio texts and group captions, and a slider whose caption follows
// its value rewrites it as it moves, as the window's pages do. The expected texts
// are the window's, listed here by page, not read from the page under test.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { OpenPage, UseSite, WaitDrawn, WaitRedrawn, ShownRecipe, base } from './harness.js';

UseSite();

// Each page's captions top to bottom at start-up, as the window shows them: labels,
// group captions, check box and radio texts, radio group items.
const WINDOW_CAPTIONS = {
  Rapid: ['Number of steps', 'R1', 'p1', 'R2', 'p2', 'R3', 'p3'],
  Liss1: ['Number of steps', 'Frequency 1', 'Frequency 2', 'Delta phase', 'Dec X', 'Dec Y'],
  'Rays 1': ['Number of rays', 'Random'],
  'Rays 2': ['Number of rays', 'Spread'],
  'OBJ Fill': ['Number of objects', 'Max. size', 'Spread', 'Equal sides', 'Ellipses', 'Rectangles',
               'Lines'],
  'Rnd path': ['Number of points'],
  'Rnd points': ['Number of lines', 'Line width spread',
                 "(!) Only if 'Line width depends of length' launched", 'Horizontal stroke',
                 'Vertical stroke', 'Diagonal stroke'],
  'Rnd lines': ['Number of objects', 'Max. length', 'Length spread', 'Max angle'],
  'Crv line': ['Number of steps', 'Max length', 'Length spread', 'Max angle'],
  Web: ['Number of steps'],
  Liss2: ['Number of steps', 'Frequency 1', 'Frequency 2', 'Frequency 3', 'Delta phase',
          'Tip: keep f1=f2'],
  Mosaic: ['# of cells', 'Deform, %', 'Cell Spacing', 'Cell Shape', 'Quad', 'Hexagon'],
  Radial: ['Inside radius', 'Radial length', 'Arc length'],
  // The boxes' stored captions, not yet what their sliders write.
  NonOverlap: ['# of shapes = 600', 'Min. radius = 0', 'Max. radius = 50', 'Spread type', 'Random',
               'Up', 'Down'],
};

// The page's own captions in document order: caption paragraphs, legends, and the
// texts of check boxes and radio buttons.
const ShownCaptions = (page) => page.evaluate(() =>
  [...document.querySelectorAll('#page-controls .page-caption, #page-controls legend, ' +
                                '#page-controls label:has(> input[type=checkbox], > input[type=radio])')]
    .map((e) => e.textContent));

// The caption each slider writes, %1 its position, as the window's handlers write them.
const FOLLOWING = {
  Web1_1: ['Web1_L1', 'Number of steps = %1'],
  Rays2_2: ['Rays2_L2', 'Spread = %1 %'],
  OC_TB1: ['OC_GB1', '# of Shapes = %1'],
  OC_TB2: ['OC_GB2', 'Max radius = %1'],
  OC_TB3: ['OC_GB3', 'Min radius = %1'],
};
const Following = (slider, position) => FOLLOWING[slider][1].replace('%1', String(position));
const CaptionOf = (page, slider) =>
  page.locator(`[data-item="${FOLLOWING[slider][0]}"]`).textContent();

async function Choose(page, caption) {
  const previous = await ShownRecipe(page);
  await page.selectOption('#page', { label: caption });
  await WaitRedrawn(page, previous);
}

test('every pattern page shows the window\'s captions', async () => {
  const { page, errors, close } = await OpenPage();
  await page.goto(base);
  await WaitDrawn(page);
  const listed = await page.locator('#page option').allTextContents();
  assert.deepEqual([...listed].sort(), Object.keys(WINDOW_CAPTIONS).sort());
  // The start-up page first, then every other.
  assert.deepEqual(await ShownCaptions(page), WINDOW_CAPTIONS.NonOverlap, 'NonOverlap');
  for (const caption of listed.filter((c) => c !== 'NonOverlap')) {
    await Choose(page, caption);
    assert.deepEqual(await ShownCaptions(page), WINDOW_CAPTIONS[caption], caption);
  }
  // The list box shows its formulas, not their numbers.
  await Choose(page, 'Liss2');
  assert.deepEqual(await page.locator('select[name="Liss2_F"] option').allTextContents(),
                   ['r*sin(f3*f)', 'r*sin(f)*cos(f3*f)']);
  // Each control is named by the caption over it.
  assert.equal(await page.getByLabel('Frequency 3').getAttribute('name'), 'Liss2_4');
  assert.deepEqual(errors, []);
  await close();
});

test('a caption that follows a slider is rewritten as the slider moves', async () => {
  const { page, errors, close } = await OpenPage();
  await page.goto(base + '#recipe=' + encodeURIComponent('kalido-render --page Web --seed 5'));
  await WaitDrawn(page);
  assert.equal(await CaptionOf(page, 'Web1_1'), 'Number of steps');
  // By keys: each step writes the caption and draws.
  const web = page.locator('input[name="Web1_1"]');
  const start = Number(await web.inputValue());
  await web.focus();
  for (const [key, position] of [['ArrowLeft', start - 1], ['ArrowLeft', start - 2], ['End', 100]]) {
    const previous = await ShownRecipe(page);
    await page.keyboard.press(key);
    await WaitRedrawn(page, previous);
    assert.equal(await CaptionOf(page, 'Web1_1'), Following('Web1_1', position));
  }
  // Back shows the captions the drawing had; Forward those of the later one.
  await page.goBack();
  await page.waitForFunction((p) => document.querySelector('input[name="Web1_1"]').value === p,
                             String(start - 2));
  assert.equal(await CaptionOf(page, 'Web1_1'), Following('Web1_1', start - 2));
  await page.goBack();
  await page.goBack();
  await page.waitForFunction((p) => document.querySelector('input[name="Web1_1"]').value === p,
                             String(start));
  assert.equal(await CaptionOf(page, 'Web1_1'), 'Number of steps');

  // By mouse, inside a group box: the caption follows while the button is held, and
  // the slider draws at each position it passes, as the window's does.
  await Choose(page, 'NonOverlap');
  const box = await page.locator('input[name="OC_TB2"]').boundingBox();
  const y = box.y + box.height / 2;
  const previous = await ShownRecipe(page);
  await page.mouse.move(box.x + box.width * 0.5, y);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width * 0.3, y, { steps: 4 });
  const held = Number(await page.locator('input[name="OC_TB2"]').inputValue());
  await page.waitForFunction((p) => document.getElementById('square').dataset.recipe.includes(p),
                             ` --set OC_TB2=${held} `);
  assert.equal(await CaptionOf(page, 'OC_TB2'), Following('OC_TB2', held));
  await page.mouse.up();
  assert.notEqual(await ShownRecipe(page), previous);
  assert.equal(await CaptionOf(page, 'OC_TB2'), Following('OC_TB2', held));
  // The box of a slider that did not move keeps its stored caption.
  assert.equal(await CaptionOf(page, 'OC_TB1'), '# of shapes = 600');
  assert.equal(await CaptionOf(page, 'OC_TB3'), 'Min. radius = 0');
  assert.deepEqual(errors, []);
  await close();
});

test('a link sets its sliders as the window does: each slider it changes writes its caption', async () => {
  const { page, errors, close } = await OpenPage();
  const recipe = 'kalido-render --page "Rays 2" --set Rays2_2=7 --set OC_TB2=30 --seed 2';
  await page.goto(base + '#recipe=' + encodeURIComponent(recipe));
  await WaitDrawn(page);
  assert.equal(await CaptionOf(page, 'Rays2_2'), Following('Rays2_2', 7));
  assert.equal(await page.locator('[data-item="Rays2_L1"]').textContent(), 'Number of rays');
  // Another page's captions were written as its sliders were set: Max radius fell to
  // 30, and the minimum stayed within it.
  await Choose(page, 'NonOverlap');
  assert.equal(await CaptionOf(page, 'OC_TB2'), Following('OC_TB2', 30));
  assert.equal(await CaptionOf(page, 'OC_TB3'), 'Min. radius = 0');
  assert.equal(await CaptionOf(page, 'OC_TB1'), '# of shapes = 600');
  assert.deepEqual(errors, []);
  await close();
});
