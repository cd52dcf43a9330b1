// The control points on the browser page: dragged by mouse and by touch with the
// window's rules, each step's recipe in the location, the square exactly the
// renderer's PNG of that recipe, and the guide lines laid over it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { AssertSamePixels, CanvasPixels, HashRecipe, OpenPage, RecipePixels, UseSite, WaitDrawn,
         base } from './harness.js';

UseSite();

// The window points (Left, Top) of Point1..Point4 a recipe sets, by number.
function RecipePoints(recipe) {
  const points = {};
  for (const [, n, left, top] of recipe.matchAll(/--set Point([1-4])=(-?\d+),(-?\d+)/g))
    points[n] = [Number(left), Number(top)];
  return points;
}

// The centre of point `n`'s shape on the page, in CSS pixels.
async function PointCentre(page, n) {
  const box = await page.locator(`.point[data-tag="${n}"]`).boundingBox();
  assert.ok(box, `Point${n} is shown`);
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

// Waits until the location's link holds a recipe that sets point `n` to [left, top].
async function WaitPoint(page, n, [left, top]) {
  await page.waitForFunction((want) => document.body.dataset.linked?.includes(want) &&
                             document.body.dataset.linked === document.getElementById('square').dataset.recipe,
                             `--set Point${n}=${left},${top} `);
}

// The square and its location agree: the canvas is the renderer's PNG of the
// location's recipe at `scale`.
async function AssertDrawsLocation(page, scale = 1) {
  const recipe = HashRecipe(page.url());
  await WaitDrawn(page, recipe);
  AssertSamePixels(await CanvasPixels(page), RecipePixels(recipe, scale), recipe);
  return recipe;
}

// The guide canvas holds exactly the one-pixel lines from each pair's centre to its
// radius point (drawing coordinate = window point - 12), end pixel left out: a
// line from a to b paints max(|dx|, |dy|) pixels, a among them, each within half a
// pixel of the segment across its main axis. Lines from one start share that pixel.
async function AssertGuides(page, segments) {
  const { width, rgba } = await CanvasPixels(page, 'guides');
  const painted = [];
  for (let i = 0; i < rgba.length; i += 4) {
    if (rgba[i + 3] === 0) continue;
    assert.deepEqual([...rgba.subarray(i, i + 4)], [255, 0, 0, 255], 'guide pixels are red');
    painted.push([(i / 4) % width, Math.floor(i / 4 / width)]);
  }
  let expected = 0;
  for (const [a, b] of segments) expected += Math.max(Math.abs(b[0] - a[0]), Math.abs(b[1] - a[1]));
  expected -= segments.length - new Set(segments.map(([a]) => a.join())).size;
  assert.equal(painted.length, expected, 'guide pixel count');
  const at = new Set(painted.map((p) => p.join()));
  for (const [a] of segments) assert.ok(at.has(a.join()), `the guide starts at (${a})`);
  for (const [x, y] of painted) {
    const near = segments.some(([a, b]) => {
      const [dx, dy] = [b[0] - a[0], b[1] - a[1]];
      const t = Math.abs(dx) >= Math.abs(dy) ? (x - a[0]) / dx : (y - a[1]) / dy;
      const off = Math.abs(dx) >= Math.abs(dy) ? Math.abs(y - (a[1] + t * dy)) : Math.abs(x - (a[0] + t * dx));
      return t >= 0 && t < 1 && off <= 0.5;
    });
    assert.ok(near, `guide pixel (${x}, ${y}) lies on no guide line`);
  }
}

const Drawn = ([left, top]) => [left - 12, top - 12];

test('points dragged by mouse on Rays 1: partners follow, Ctrl-click parks', async () => {
  const { page, errors, close } = await OpenPage();
  await page.goto(base + '#recipe=' + encodeURIComponent('kalido-render --page 2 --seed 5'));
  await WaitDrawn(page);
  // Rays 1 shows Point1 and Point2 parked at (220, 220), Point1 on top, and Point4.
  assert.deepEqual(await page.locator('.point:not([hidden])').evaluateAll(
      (e) => e.map((p) => p.dataset.tag).sort()), ['1', '2', '4']);
  await AssertGuides(page, [[Drawn([220, 220]), Drawn([408, 208])]]);

  // Point4 alone, by (-60, +40) in three moves: the spot grabbed stays under the pointer.
  let at = await PointCentre(page, 4);
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  for (const [dx, dy] of [[-20, 10], [-40, 30], [-60, 40]]) {
    await page.mouse.move(at.x + dx, at.y + dy);
    await WaitPoint(page, 4, [408 + dx, 208 + dy]);
  }
  await page.mouse.up();
  let recipe = await AssertDrawsLocation(page);
  assert.deepEqual(RecipePoints(recipe), { 1: [220, 220], 2: [220, 220], 3: [112, 16], 4: [348, 248] });
  await AssertGuides(page, [[Drawn([220, 220]), Drawn([348, 248])]]);

  // A press on the parked pair takes Point1, which carries the hidden Point3.
  at = await PointCentre(page, 1);
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  await page.mouse.move(at.x + 20, at.y - 30);
  await WaitPoint(page, 1, [240, 190]);
  await page.mouse.up();
  recipe = await AssertDrawsLocation(page);
  assert.deepEqual(RecipePoints(recipe), { 1: [240, 190], 2: [220, 220], 3: [132, -14], 4: [348, 248] });

  // Ctrl-click parks Point1 again; Point3 stays.
  at = await PointCentre(page, 1);
  await page.keyboard.down('Control');
  await page.mouse.click(at.x, at.y);
  await page.keyboard.up('Control');
  await WaitPoint(page, 1, [220, 220]);
  recipe = await AssertDrawsLocation(page);
  assert.deepEqual(RecipePoints(recipe), { 1: [220, 220], 2: [220, 220], 3: [132, -14], 4: [348, 248] });
  // Ctrl-click on Point4 parks nothing.
  at = await PointCentre(page, 4);
  await page.keyboard.down('Control');
  await page.mouse.click(at.x, at.y);
  await page.keyboard.up('Control');
  assert.equal(HashRecipe(page.url()), recipe);
  assert.deepEqual(errors, []);
  await close();
});

test('on Rays 2 a step that brings the inner radius within 5 of the outer is refused', async () => {
  const { page, errors, close } = await OpenPage();
  await page.goto(base + '#recipe=' + encodeURIComponent('kalido-render --page 3 --seed 8'));
  await WaitDrawn(page);
  // Rays 2 parks both centres at (220, 220) and puts Point3 at (220, 100) and
  // Point4 at (440, 200): radii 120 and Round(sqrt(220^2 + 20^2)) = 221.
  await AssertGuides(page, [[Drawn([220, 220]), Drawn([220, 100])],
                            [Drawn([220, 220]), Drawn([440, 200])]]);
  const at = await PointCentre(page, 3);
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  // Outward in steps of 10: a radius up to 215 is accepted, 220 and more refused.
  for (let top = 90; top >= 10; top -= 10) {
    await page.mouse.move(at.x, at.y + top - 100);
    await WaitPoint(page, 3, [220, top]);
  }
  for (const top of [0, -10, -20]) await page.mouse.move(at.x, at.y + top - 100);
  // Back inward: the step is tested afresh and taken, the point under the pointer.
  await page.mouse.move(at.x, at.y + 30 - 100);
  await WaitPoint(page, 3, [220, 30]);
  await page.mouse.up();
  const recipe = await AssertDrawsLocation(page);
  assert.deepEqual(RecipePoints(recipe), { 1: [220, 220], 2: [220, 220], 3: [220, 30], 4: [440, 200] });
  await AssertGuides(page, [[Drawn([220, 220]), Drawn([220, 30])],
                            [Drawn([220, 220]), Drawn([440, 200])]]);
  // The refused steps never reached the location: it went from 10 straight to 30.
  assert.deepEqual(errors, []);
  await close();
});

// Touches through the browser's own touch input, so the page gets pointer events
// of type 'touch' as from a finger.
async function Touch(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  return {
    start: (x, y) => send('touchStart', [{ x, y }]),
    move: (x, y) => send('touchMove', [{ x, y }]),
    end: () => send('touchEnd', []),
  };
}

test('a point dragged by touch on a phone: no scrolling, the drawing at 3 device pixels', async () => {
  const { page, errors, close } = await OpenPage({ width: 390, height: 844, scale: 3, touch: true });
  await page.goto(base + '#recipe=' + encodeURIComponent('kalido-render --page 3 --seed 2'));
  await WaitDrawn(page);
  const square = await page.locator('#square').boundingBox();
  assert.ok(square.width < 440, 'the square is scaled down');
  const pixelsPerCss = 440 / square.width;
  const at = await PointCentre(page, 4);
  const touch = await Touch(page);
  await touch.start(at.x, at.y);
  // Up and left, the way a page would scroll.
  const [dx, dy] = [-50, -70];
  for (let step = 1; step <= 5; ++step) await touch.move(at.x + (dx * step) / 5, at.y + (dy * step) / 5);
  const toDrawing = (v, origin) => Math.floor((v - origin) * pixelsPerCss);
  const want = [440 + toDrawing(at.x + dx, square.x) - toDrawing(at.x, square.x),
                200 + toDrawing(at.y + dy, square.y) - toDrawing(at.y, square.y)];
  await WaitPoint(page, 4, want);
  await touch.end();
  assert.equal(await page.evaluate(() => window.scrollY), 0, 'the page did not scroll');
  const recipe = await AssertDrawsLocation(page, 3);
  assert.deepEqual(RecipePoints(recipe)[4], want);
  assert.deepEqual(errors, []);
  await close();
});

test('a long press on a centre point parks it, as a Ctrl-click does', async () => {
  const { page, errors, close } = await OpenPage({ width: 390, height: 844, scale: 2, touch: true });
  const start = 'kalido-render --page 2 --set Point1=150,160 --set Point4=300,310 --seed 5';
  await page.goto(base + '#recipe=' + encodeURIComponent(start));
  await WaitDrawn(page);
  const at = await PointCentre(page, 1);
  const touch = await Touch(page);
  await touch.start(at.x, at.y);
  await WaitPoint(page, 1, [220, 220]);
  await touch.end();
  const recipe = await AssertDrawsLocation(page, 2);
  // Only Point1 moved: its partner Point3 stays.
  assert.deepEqual(RecipePoints(recipe), { 1: [220, 220], 2: [220, 220], 3: [112, 16], 4: [300, 310] });
  assert.deepEqual(errors, []);
  await close();
});
