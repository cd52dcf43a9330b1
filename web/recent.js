// The recent drawings, newest first, kept in the browser's storage so that a reload
// or a later visit still has them: their recipe lines and when they were shown.
export const RECENT_KEY = 'kalido.recentDrawings';
export const MAX_RECENT = 200;

const listeners = new Set();

// The kept drawings, newest first: [{ recipe, time }].
export function RecentDrawings() {
  try {
    const list = JSON.parse(localStorage.getItem(RECENT_KEY) ?? '[]');
    if (!Array.isArray(list)) return [];
    return list.filter((e) => e && typeof e.recipe === 'string' && typeof e.time === 'number')
        .slice(0, MAX_RECENT);
  } catch {
    return [];
  }
}

// Stores `list`, dropping the oldest drawings while the storage refuses it as too
// large.
function Store(list) {
  for (let keep = list.length; keep >= 0; keep = Math.min(keep - 1, Math.floor(keep * 0.8))) {
    try {
      localStorage.setItem(RECENT_KEY, JSON.stringify(list.slice(0, keep)));
      return;
    } catch { /* full: keep fewer */ }
  }
}

function Changed() {
  for (const listener of listeners) listener();
}

// Puts a drawing first; an earlier entry of the same drawing goes.
export function Remember(recipe) {
  const list = RecentDrawings().filter((e) => e.recipe !== recipe);
  list.unshift({ recipe, time: Date.now() });
  Store(list.slice(0, MAX_RECENT));
  Changed();
}

// Forgets every drawing but `keep` (the one shown).
export function ForgetAllBut(keep) {
  Store(RecentDrawings().filter((e) => e.recipe === keep).slice(0, 1));
  Changed();
}

export function OnRecentChange(listener) {
  listeners.add(listener);
  window.addEventListener('storage', (event) => { if (event.key === RECENT_KEY) listener(); });
}
