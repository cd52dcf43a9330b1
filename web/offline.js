// Registers the service worker (sw.js) that keeps the page working offline.
export function StartOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch((error) => {
    // The page works online without it.
    console.warn('KALIDO works online only here: ' + error.message);
  });
}
