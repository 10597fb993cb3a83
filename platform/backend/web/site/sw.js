// Keeps the game playable offline. build.sh writes the build's version and file list in
// place of the two markers, so each build installs into a cache of its own: the new one is
// filled completely before it takes over, and the old one is deleted only then, so a page
// never gets files of two builds.
"use strict";
const VERSION = "@VERSION@";
const FILES = [@FILES@];
const CACHE = "glintpuzzle-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      // "no-cache" asks the server whether the browser's copy is current (a 304 costs no
      // download), so the cache gets this build's files without fetching them twice.
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "no-cache" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("glintpuzzle-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

// The build's own files come from its cache; everything else (and anything missing from
// the cache) from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request)),
    ),
  );
});
