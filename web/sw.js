// Keeps the game playable offline once loaded: every file of the build is cached when the worker is
// installed, and requests are answered from the cache first. scripts/web names the cache after the
// build, so a new build's worker replaces the old files and drops the old cache.
'use strict';
const CACHE = 'tarnbolt-@BUILD_VERSION@';
const FILES = [
  './', 'index.html', 'manifest.webmanifest', 'tarnbolt.js', 'tarnbolt.wasm', 'tarnbolt.data',
  'icons/icon-192.png', 'icons/icon-512.png', 'icons/icon-maskable-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('tarnbolt-') && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // The query (the page's test arguments) does not change the file.
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
