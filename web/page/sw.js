// Keeps every file of the page, so that it plays offline after the first visit. scripts/web writes
// the build's version below: a new build brings a new cache, and the old one goes.
const version = '@VERSION@';
const files = ['./', 'index.html', 'page.js', 'vintaro.js', 'vintaro.wasm', 'vintaro.data',
               'manifest.webmanifest', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(version).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== version).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache (whatever the address's options), the rest from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== location.origin) return;
  event.respondWith(caches.open(version)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
