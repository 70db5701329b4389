// The app offline from the next visit on: the release's worker registered,
// named by its release, so that a page of a new release brings its worker
// with it (service-worker.js keeps the files).

export function keepForOffline(pageScript) {
  if (!("serviceWorker" in navigator)) return;
  navigator.serviceWorker.register(pageScript.dataset.serviceWorker, { scope: "./", updateViaCache: "none" }).catch(() => {
    // Without it the page works as before, from the server only.
  });
}
