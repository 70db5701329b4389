// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The site's worker as the last release before every file carried a
// fingerprint published it (kept as it was, for the test of its visitors).
// The app offline: after one visit, one release's files are kept in a
// cache of that release's own, and the page starts from there when the
// network is gone. A release is taken whole or not at all: each file is
// fetched against its fingerprint, and a cache that could not be filled
// whole is never used. Once this release is active, the caches of the
// releases before it go. A page already open goes on as it started; the
// worker serves the pages loaded after it.
"use strict";

// Filled in when the site is put together (packaging/web/assemble_site.py):
// the release's name and every file of it, with its fingerprint.
const release = null;
const cacheName = "telmaro-" + release.name;
const prefix = "telmaro-";

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Checked against the server, not taken from the browser's cache
    // unasked (a 304 costs a few bytes).
    await cache.addAll(release.files.map(([url, integrity]) => new Request(url, { integrity: integrity || "", cache: "no-cache" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(prefix) && name !== cacheName) await caches.delete(name);
  })());
});

// A page is asked of the network first, so that a new release is there on
// the next load; without a network, it comes from the cache. Every other
// file of this release comes from the cache; a file of another release
// (named by another fingerprint) from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  const kept = { ignoreVary: true };
  if (request.mode === "navigate") {
    event.respondWith(fetch(request).catch(async () => {
      const cache = await caches.open(cacheName);
      return (await cache.match(request, { ...kept, ignoreSearch: true })) || Response.error();
    }));
    return;
  }
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    return (await cache.match(request, kept)) || fetch(request);
  })());
});
