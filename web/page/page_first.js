// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// What the page must do before it is laid out, or where its modules
// cannot run: a classic script, in the page's head, named by its
// fingerprint but with no integrity (a page opened from a file could not
// check one).
"use strict";
(() => {
  // On a screen narrower than the form (a phone), the page is laid out as
  // wide as the form and the browser scales it to fit, as it scales a
  // whole page: the form drawn at the screen's full density, and taps land
  // where they point. Known before the first layout, or a phone keeps the
  // scale it started with; and again whenever the screen turns on its side
  // or back, or a page loaded upright keeps its wider page scaled up past
  // 1, drawn coarser than the screen.
  const viewport = document.querySelector("meta[name=viewport]");
  const pageWidth = Number(viewport.dataset.pageWidth);
  const fit = () => {
    const wanted = window.screen.width < pageWidth ? "width=" + pageWidth : "width=device-width, initial-scale=1";
    if (viewport.content !== wanted) viewport.content = wanted;
  };
  fit();
  window.addEventListener("resize", fit);
  if (window.screen.orientation) window.screen.orientation.addEventListener("change", fit);

  // The picture of the form's first frame to show until the program draws
  // it: the one with the decimal separator its readouts will have, which
  // the program takes from the browser's first language. Where that is
  // neither a point nor a comma, no picture: one that the form would
  // change is worse than none.
  const separator = (() => {
    try {
      const language = (navigator.languages && navigator.languages[0]) || navigator.language || "en-US";
      const parts = new Intl.NumberFormat(language).formatToParts(1.5);
      return (parts.find((part) => part.type === "decimal") || {}).value;
    } catch {
      return ".";
    }
  })();
  const pose = { ".": "pose-point", ",": "pose-comma" }[separator];
  if (pose) document.documentElement.classList.add(pose);

  // A key or a click meant for the form before the program runs is not
  // lost without a word: the download line says that the form is coming.
  const own = document.currentScript.dataset;
  const early = (event) => {
    if (document.documentElement.classList.contains("started")) {
      document.removeEventListener("keydown", early, true);
      document.removeEventListener("pointerdown", early, true);
      return;
    }
    if (event.type === "keydown" && (event.ctrlKey || event.metaKey || event.altKey ||
        ["Tab", "Shift", "Control", "Alt", "Meta"].includes(event.key))) return;
    const form = document.getElementById(own.form);
    if (!form || (event.type === "pointerdown" && !form.contains(event.target))) return;
    const words = document.querySelector(`#${own.loading} [role=status]`);
    if (words) words.textContent = "TELMARO is still loading: the form takes keys and clicks once it has started.";
  };
  document.addEventListener("keydown", early, true);
  document.addEventListener("pointerdown", early, true);

  // A page opened from a file on disk can neither run its modules nor
  // fetch its program: it says how to serve it instead.
  if (location.protocol === "file:") {
    document.addEventListener("DOMContentLoaded", () => {
      const line = document.querySelector("[role=status]");  // (a classic script: no contract module here)
      line.textContent = "TELMARO has to come from a web server: it cannot start from a file on disk. In its folder, run " +
        "\u201cpython3 -m http.server\u201d and open http://localhost:8000/ in the browser.";
      line.hidden = false;
      document.getElementById(own.loading).hidden = true;  // there is no download
    });
  }
})();
