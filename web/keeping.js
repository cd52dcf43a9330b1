// The browser's history is the drawing history: every finished edit adds an entry
// whose location is the drawing's short link, Back and Forward (the browser's, Ctrl+Z
// and Ctrl+Shift+Z, Alt+Left and Alt+Right) show the drawings again, and the recent
// drawings are kept in the browser's storage for the history panel (recent.js).
import { ReadLink, ShortLink } from './link.js';
import { Remember } from './recent.js';

// How far Forward leads, kept across a reload of the tab.
const TOP_KEY = 'kalido.historyTop';

// `face` is what the page offers: Show(recipe, finishedEdit, captions) reads and draws
// a recipe line (with the captions kept with its entry, if any) and calls Shown for it
// when drawn; ShowMessage(text); startRecipe, the recipe of a location without a
// drawing; Captions(), the captions of the controls to keep with the entry shown.
export function StartKeeping(face) {
  // This tab's entries are numbered from 0; `index` is the one shown, `top` the
  // last one Forward reaches.
  let index = EntryIndex() ?? 0;
  let top = Math.max(index, Number(sessionStorage.getItem(TOP_KEY)) || 0);
  let entryRecipe = null;   // the recipe of the entry shown
  let shownHash = null;     // the location the page last showed or wrote
  let generation = 0;       // counts the moves through the history
  let writing = Promise.resolve();
  // A held key or a point dragged: its first change adds the entry, the others
  // update it, and its last drawing is kept among the recent ones when it ends.
  let gesture = null;       // { pointerId, added }

  function EntryIndex() {
    const value = history.state?.kalidoIndex;
    return Number.isInteger(value) && value >= 0 ? value : null;
  }

  function SaveTop() {
    try {
      sessionStorage.setItem(TOP_KEY, String(top));
    } catch { /* storage refused: Forward is then known for this page's life only */ }
  }

  // Called by the page for each drawing it shows: a finished edit that changes the
  // drawing adds an entry, anything else rewrites the location of the entry shown.
  function Shown(recipe, finishedEdit) {
    if (finishedEdit && recipe === entryRecipe) return;
    let push = finishedEdit;
    if (push && gesture) {
      push = !gesture.added;
      gesture.added = true;
    }
    entryRecipe = recipe;
    if (push) {
      index += 1;
      top = index;
      SaveTop();
      if (!gesture) Remember(recipe);
    }
    const at = index;
    const moves = generation;
    // As the window keeps its captions with each drawing of its history.
    const captions = face.Captions?.() ?? null;
    writing = writing.then(async () => {
      const link = await ShortLink(recipe);
      // Back or Forward came first: the location is already another drawing's.
      if (moves !== generation) return;
      const state = { ...(history.state ?? {}), kalidoIndex: at, kalidoCaptions: captions };
      if (push) history.pushState(state, '', link);
      else history.replaceState(state, '', link);
      shownHash = location.hash;
      document.body.dataset.linked = recipe;
    }).catch((error) => face.ShowMessage('The link cannot be written: ' + error.message));
  }

  // Shows the drawing the location holds (on start, Back, Forward, or a link typed
  // into the address bar).
  async function FollowLocation() {
    if (location.hash === shownHash) return;  // a location the page wrote itself
    const moves = ++generation;
    shownHash = location.hash;
    const known = EntryIndex();
    const fresh = known === null;
    if (fresh) {
      // An entry the browser made for a link: it follows the one shown and ends
      // the history there.
      index = entryRecipe === null ? index : index + 1;
      top = index;
      history.replaceState({ ...(history.state ?? {}), kalidoIndex: index }, '');
      SaveTop();
    } else {
      index = known;
    }
    const read = await ReadLink(location.hash);
    if (moves !== generation) return;
    if (read.error) {
      face.ShowMessage(read.error);
      return;
    }
    const recipe = read.recipe ?? face.startRecipe;
    entryRecipe = null;
    const captions = fresh ? null : history.state?.kalidoCaptions;
    await face.Show(recipe, false, captions);  // a recipe with pictures draws once they are decoded
    if (fresh && entryRecipe !== null) Remember(entryRecipe);
  }

  function Back() {
    if (index > 0) history.back();
  }

  function Forward() {
    if (index < top) history.forward();
  }

  function BeginGesture(pointerId) {
    if (!gesture) gesture = { pointerId, added: false };
  }

  function EndGesture(pointerId) {
    if (!gesture || gesture.pointerId !== pointerId) return;
    if (gesture.added && entryRecipe !== null) Remember(entryRecipe);
    gesture = null;
  }

  window.addEventListener('popstate', FollowLocation);
  // A control point (#points .point) or a slider dragged from press to release.
  document.addEventListener('pointerdown', (event) => {
    if (event.target instanceof Element && event.target.closest('#points .point, input[type=range]'))
      BeginGesture(event.pointerId);
  }, true);
  for (const type of ['pointerup', 'pointercancel'])
    document.addEventListener(type, (event) => EndGesture(event.pointerId), true);
  // A key from press to release: held down, its repeats are one edit.
  document.addEventListener('keydown', () => BeginGesture('key'), true);
  document.addEventListener('keyup', () => EndGesture('key'), true);
  // A release the page never sees (another window took the focus) ends it too.
  window.addEventListener('blur', () => EndGesture(gesture?.pointerId));
  // Chromium reports a new fragment by popstate too; whichever comes first shows it.
  window.addEventListener('hashchange', FollowLocation);
  document.addEventListener('keydown', (event) => {
    const key = event.key.toLowerCase();
    let step = null;
    if (event.ctrlKey && !event.altKey && !event.metaKey && key === 'z')
      step = event.shiftKey ? Forward : Back;
    else if (event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey &&
             (key === 'arrowleft' || key === 'arrowright'))
      step = key === 'arrowleft' ? Back : Forward;
    if (!step) return;
    event.preventDefault();
    step();
  });

  return {
    Shown,
    FollowLocation,
    // Resolves when every link asked for so far stands in the location.
    Written: () => writing,
  };
}
