// The Line Width, Color and Mask controls on the browser page: each change writes
// its setting into the location's recipe and draws exactly the renderer's PNG of it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { AssertSamePixels, CanvasPixels, HashRecipe, OpenPage, RecipePixels, ShownRecipe, UseSite,
         WaitDrawn, WaitRedrawn, base } from './harness.js';

UseSite();

// The fieldset whose legend is `legend`.
const Group = (page, legend) => page.locator('fieldset').filter({
  has: page.locator(`:scope > legend`, { hasText: new RegExp(`^${legend}$`) }) });

test('the Line Width, Color and Mask controls draw what their recipe draws', async () => {
  const { page, errors, close } = await OpenPage();
  // Rnd points follows the width rule, the line colour and the mask; OBJ Fill also
  // the fill colour.
  await page.goto(base + '#recipe=' + encodeURIComponent('kalido-render --page "Rnd points" --seed 3'));
  await WaitDrawn(page);
  const width = page.getByLabel('Max. line width');
  const invert = page.getByLabel('Invert mask');
  // As in the window: the width slider shows only with the width rule on, and
  // "Invert mask" takes clicks only while the mask is used.
  assert.equal(await width.isVisible(), false);
  assert.equal(await invert.isDisabled(), true);
  const pictures = [];
  const steps = [
    [() => page.getByLabel('Line width depends of length').check(), /--set LW_CB1=1 /],
    [() => width.fill('9'), /--set LW_1=9 --set LW_CB1=1 /],
    [() => Group(page, 'Line color').getByLabel('Random').check(), /--set Color_LC2=1 /],
    [() => page.getByLabel('Use object placement mask').check(), /--set Mask_CB1=1 /],
    [() => invert.check(), /--set Mask_CB1=1 --set Mask_CB2=1 /],
    [() => Group(page, 'Line color').getByLabel('Default').check(), /^(?!.*Color_LC)/],
    [() => page.selectOption('#page', { label: 'OBJ Fill' }), /^kalido-render --page 4 /],
    [() => Group(page, 'Fill color').getByLabel('Rnd Color Map').check(), /--set Color_FC4=1 /],
  ];
  for (const [act, expected] of steps) {
    const previous = await ShownRecipe(page);
    await act();
    await WaitRedrawn(page, previous);
    const recipe = HashRecipe(page.url());
    assert.match(recipe, expected);
    assert.match(recipe, /^kalido-render --page [46] .*--set LW_CB1=1 .*--seed \d+$/);
    const pixels = await CanvasPixels(page);
    AssertSamePixels(pixels, RecipePixels(recipe), recipe);
    pictures.push(pixels.rgba);
  }
  assert.equal(await width.isVisible(), true);
  assert.equal(await invert.isDisabled(), false);
  // Every step changed the picture.
  for (let i = 1; i < pictures.length; ++i) assert.ok(!pictures[i].equals(pictures[i - 1]), `step ${i + 1}`);
  assert.deepEqual(errors, []);
  await close();
});

test('a recipe with the Line Width, Color and Mask settings sets their controls', async () => {
  const { page, errors, close } = await OpenPage();
  const recipe = 'kalido-render --page NonOverlap --set LW_1=12 --set LW_CB1=1 --set Color_LC3=1 ' +
      '--set Color_FC2=1 --set Mask_CB1=1 --seed 9';
  await page.goto(base + '#recipe=' + encodeURIComponent(recipe));
  await WaitDrawn(page);
  assert.equal(await page.getByLabel('Max. line width').inputValue(), '12');
  assert.equal(await page.getByLabel('Line width depends of length').isChecked(), true);
  assert.equal(await Group(page, 'Line color').getByLabel('Color Map', { exact: true }).isChecked(), true);
  assert.equal(await Group(page, 'Fill color').getByLabel('Random').isChecked(), true);
  assert.equal(await page.getByLabel('Use object placement mask').isChecked(), true);
  assert.equal(await page.getByLabel('Invert mask').isChecked(), false);
  AssertSamePixels(await CanvasPixels(page), RecipePixels(recipe), recipe);
  assert.deepEqual(errors, []);
  await close();
});
