// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The app offline from the next visit on: the release's worker registered,
// named by its release, so that a page of a new release brings its worker
// with it (service-worker.js keeps the files).

// Without a worker (a browser that has none, or a visitor who blocks
// sites' data, for whom nothing could be kept and merely asking for it may
// throw) the page works as a plain page, from the server only.
export function keepForOffline(pageScript) {
  try {
    if (!("serviceWorker" in navigator) || !navigator.cookieEnabled) return;
    navigator.serviceWorker.register(pageScript.dataset.serviceWorker, { scope: "./", updateViaCache: "none" })
      .catch(() => {});
  } catch {
    // As without a worker.
  }
}
