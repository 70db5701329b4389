// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The app offline: after one visit, one release's files are kept in a
// cache of that release's own, and the page starts from there when the
// network is gone. A release is taken whole or not at all: each file is
// fetched against its fingerprint, and a cache that could not be filled
// whole is never used. Once this release is active, the caches of the
// releases before it go. A page already open goes on as it started; the
// worker serves the pages loaded after it.
//
// Every file but the page is named by its fingerprint, so a page of one
// release never gets another's files from any cache; the page itself
// always comes from the server as it is now (a server may answer "not
// modified" by file time alone, and two builds of one commit carry the
// same times), and names this worker by its release, so that a new
// release is a new worker.
"use strict";

// Filled in when the site is put together (packaging/web/assemble_site.py):
// the release's name and every file of it, with its fingerprint.
const release = null;
const prefix = "telmaro-";
const cacheName = prefix + release.name;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // The page fetched anew; the other files, whose names change with
    // their bytes, checked against the server (a 304 costs a few bytes).
    await cache.addAll(release.files.map(([url, integrity]) =>
      new Request(url, integrity ? { integrity, cache: "no-cache" } : { cache: "reload" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(prefix) && name !== cacheName) await caches.delete(name);
  })());
});

// How long a page is waited for before the kept one is taken: a server
// that takes the connection and never answers would leave a blank window.
const PAGE_WAIT_MS = 4000;

// A page is asked of the network first, so that a new release is there on
// the next load; where there is no network, the server fails (a 5xx) or
// does not answer in time, it comes from the cache. A page the server does
// not have (a 404) stays what it is. Every other file of this release comes
// from the cache; a file of another release (named by another fingerprint)
// from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  const kept = { ignoreVary: true };
  if (request.mode === "navigate") {
    event.respondWith((async () => {
      const asking = new AbortController();
      const answer = fetch(new Request(request, { cache: "reload", signal: asking.signal }));
      const late = new Promise((resolve) => setTimeout(resolve, PAGE_WAIT_MS, null));
      const first = await Promise.race([answer, late]).catch(() => null);
      if (first && first.status < 500) return first;
      const cache = await caches.open(cacheName);
      const keptPage = await cache.match(request, { ...kept, ignoreSearch: true });
      if (keptPage) {
        // (A page load that went on waiting would hold WebKitGTK's page
        // as loading.)
        asking.abort();
        return keptPage;
      }
      // Nothing kept: the network's answer, whatever it is, when it comes.
      return first || answer.catch(() => Response.error());
    })());
    return;
  }
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    return (await cache.match(request, kept)) || fetch(request);
  })());
});
