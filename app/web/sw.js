// The game's service worker: on the first visit it keeps the page, the loader, the wasm, the
// content and the icons in a cache named by the build's content hash, and from then on serves
// them from there, so a second visit plays with the network off. A new build has another hash,
// so its worker is new to the browser: it fills its own cache on the next visit, takes over, and
// drops the older caches. scripts/web writes the hash and the file list in (build/web/sw.js).
"use strict";
const version = "@VERSION@";
const files = @FILES@;
const cacheName = "slidelock-" + version;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Asked of the server each time (a file the page has just fetched comes back as "not
    // modified"), so that a new build never keeps an older file.
    await cache.addAll(files.map((f) => new Request(f, { cache: "no-cache" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("slidelock-") && name !== cacheName) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    // The page under any address of the folder (".../", "...?x") is index.html.
    const hit = request.mode === "navigate" ? await cache.match("index.html")
                                            : await cache.match(request, { ignoreSearch: true });
    return hit || fetch(request);
  })());
});
