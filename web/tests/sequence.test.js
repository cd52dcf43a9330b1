// A sequence of edits in the browser gives the window's sequence of drawings: the
// page keeps one drawing session whose random numbers go on from drawing to drawing,
// so each edit's drawing depends on every edit before it. The same edits pushed into
// a native session by the window's rules (tools/session_sequence.cpp) must give the
// same recipe after every step, and each step's link must draw, in kalido-render
// --recipe, exactly the pixels the page shows.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { AssertSamePixels, CanvasPixels, HashRecipe, OpenPage, RecipePixels, ShownRecipe, UseSite,
         WaitDrawn, WaitRedrawn, base } from './harness.js';

UseSite();

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const sequence = process.env.KALIDO_SESSION_SEQUENCE || path.join(root, 'build/bin/session_sequence');

// The recipes a native session gives for `edits`, one a line.
function NativeRecipes(edits) {
  const run = spawnSync(sequence, [], { input: edits.join('\n') + '\n', encoding: 'utf8' });
  assert.equal(run.status, 0, `session_sequence: ${run.stdout}${run.stderr}`);
  return run.stdout.trimEnd().split('\n');
}

// Waits for the drawing and its link after `act`; the recipe of its link.
async function Step(page, act) {
  const previous = await ShownRecipe(page);
  await act();
  await WaitRedrawn(page, previous);
  return HashRecipe(page.url());
}

async function Keys(page, name, key) {
  await page.locator(`input[name="${name}"]`).focus();
  await page.keyboard.press(key);
}

test('edits on the page give the drawings the same edits give in a native session', async () => {
  const { page, errors, close } = await OpenPage();
  const start = 'kalido-render --page Web --seed 5';
  await page.goto(base + '#recipe=' + encodeURIComponent(start));
  await WaitDrawn(page);
  const value = async (name) => Number(await page.locator(`input[name="${name}"]`).inputValue());
  const web = await value('Web1_1');
  // Each row: what the page does, and the same edit for the native session.
  const steps = [
    [() => Keys(page, 'Web1_1', 'ArrowLeft'), `set Web1_1 ${web - 1}`],
    [() => Keys(page, 'Web1_1', 'ArrowLeft'), `set Web1_1 ${web - 2}`],
    [() => page.selectOption('#page', { label: 'OBJ Fill' }), 'page 4'],
    [() => page.getByLabel('Rectangles').check(), 'set Fill1_RB2 1'],
    [() => page.getByLabel('Equal sides').uncheck(), 'set Fill1_CB1 0'],
    [() => Keys(page, 'Fill1_1', 'PageUp'), null],  // its value is read from the page below
    [() => page.selectOption('#page', { label: 'NonOverlap' }), 'page 13'],
    [() => Keys(page, 'OC_TB3', 'End'), 'set OC_TB3 50'],
    // The maximum below the minimum pushes it down: the window draws twice.
    [() => Keys(page, 'OC_TB2', 'Home'), 'set OC_TB2 10'],
    [() => page.getByLabel('Line width depends of length').check(), 'set LW_CB1 1'],
    [() => page.selectOption('#page', { label: 'Liss2' }), 'page 10'],
    [async () => { await page.fill('input[name="Liss2_2"]', '2.5'); await page.keyboard.press('Tab'); },
     'set Liss2_2 2.5'],
    [() => page.selectOption('select[name="Liss2_F"]', '1'), 'set Liss2_F 1'],
  ];
  const edits = [`open ${start}`];
  const shown = [];
  for (const [act, edit] of steps) {
    const recipe = await Step(page, act);
    edits.push(edit ?? `set Fill1_1 ${await value('Fill1_1')}`);
    shown.push(recipe);
    AssertSamePixels(await CanvasPixels(page), RecipePixels(recipe), recipe);
  }
  const native = NativeRecipes(edits).slice(1);
  assert.deepEqual(shown, native);
  // Each drawing's seed is where the drawing before it left the random numbers: after
  // a drawing of OBJ Fill or NonOverlap (steps 3 to 10), which draw random numbers,
  // the next one starts elsewhere. (Web and Liss2 draw none.)
  const seeds = shown.map((r) => /--seed (\d+)/.exec(r)[1]);
  for (let i = 3; i <= 10; ++i) assert.notEqual(seeds[i], seeds[i - 1], `step ${i + 1}: ${seeds.join(' ')}`);
  assert.deepEqual(errors, []);
  await close();
});

test('Back shows a drawing again as it was, and the edits after it go on from there', async () => {
  const { page, errors, close } = await OpenPage();
  const start = 'kalido-render --page Radial --seed 9';
  await page.goto(base + '#recipe=' + encodeURIComponent(start));
  await WaitDrawn(page);
  const first = await Step(page, () => Keys(page, 'RTB1', 'ArrowRight'));
  const second = await Step(page, () => Keys(page, 'RTB1', 'ArrowRight'));
  await page.goBack();
  await page.waitForFunction((r) => document.getElementById('square').dataset.recipe === r, first);
  AssertSamePixels(await CanvasPixels(page), RecipePixels(first), first);
  // The window restores a drawing with the random state that followed it: the next
  // edit draws what the same edit after `first` draws natively.
  const after = await Step(page, () => Keys(page, 'RTB2', 'ArrowRight'));
  const rtb2 = Number(await page.locator('input[name="RTB2"]').inputValue());
  const native = NativeRecipes([`open ${first}`, `set RTB2 ${rtb2}`]);
  assert.equal(after, native[1]);
  assert.notEqual(after, second);
  AssertSamePixels(await CanvasPixels(page), RecipePixels(after), after);
  assert.deepEqual(errors, []);
  await close();
});

test('a slider dragged by mouse draws at every position it passes, as the window\'s does', async () => {
  const { page, errors, close } = await OpenPage();
  const start = 'kalido-render --page Radial --seed 4';
  await page.goto(base + '#recipe=' + encodeURIComponent(start));
  await WaitDrawn(page);
  // The positions the slider reports while dragged, in order.
  await page.evaluate(() => {
    window.passed = [];
    document.getElementById('controls').addEventListener('input', (event) => {
      if (event.target.name === 'RTB1') window.passed.push(event.target.value);
    }, true);
  });
  const box = await page.locator('input[name="RTB1"]').boundingBox();
  const y = box.y + box.height / 2;
  const previous = await ShownRecipe(page);
  await page.mouse.move(box.x + box.width * 0.2, y);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width * 0.6, y, { steps: 5 });
  await page.mouse.up();
  const passed = await page.evaluate(() => window.passed);
  assert.ok(passed.length >= 3, `positions passed: ${passed}`);
  await page.waitForFunction((v) => {
    const shown = document.getElementById('square').dataset.recipe;
    return shown.includes(`RTB1=${v} `) && document.body.dataset.linked === shown;
  }, passed.at(-1));
  const recipe = HashRecipe(page.url());
  assert.notEqual(recipe, previous);
  const native = NativeRecipes([`open ${start}`, ...passed.map((v) => `set RTB1 ${v}`)]);
  assert.equal(recipe, native.at(-1));
  AssertSamePixels(await CanvasPixels(page), RecipePixels(recipe), recipe);
  assert.deepEqual(errors, []);
  await close();
});
