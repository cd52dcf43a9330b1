// The page's service worker: keeps the site's own files in a cache named after
// their contents and answers from it first, so that the page opens and draws
// without a network after one visit. scripts/web_offline.sh writes the version
// and the file list when it builds the site.
const VERSION = '@SITE_VERSION@';
const FILES = ['./'].concat(/* @SITE_FILES@ */ []);
const CACHE = 'kalido-site-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Fresh from the server, not from the HTTP cache of an older version.
    await cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('kalido-site-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // A page address is the page, whatever its query; its fragment never arrives.
    const kept = await cache.match(request.mode === 'navigate' ? './' : request, { ignoreSearch: true });
    return kept ?? fetch(request);
  })());
});
