// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The page's words while the program loads and when it cannot: under the
// form, how much of the program has come (a bar and its figure) and why
// nothing more comes; over the form, why the program cannot start or has
// ended.

const LOADING = "Loading TELMARO…";

export function statusLine(element, loadingLine) {
  let ended = false;
  const words = loadingLine.querySelector("[role=status]");
  const bar = loadingLine.querySelector("progress");
  const figure = loadingLine.querySelector("[aria-hidden]");
  const say = (text) => {
    element.textContent = text;
    element.hidden = false;
    loadingLine.hidden = true;
  };
  const tell = (text) => {
    if (words.textContent !== text) words.textContent = text;
  };
  return {
    say,
    // How much of the program has come, from 0 to 1: the bar, its figure
    // in words for a screen reader, and the figure beside it.
    arrived(fraction) {
      const percent = Math.floor(Math.min(1, fraction) * 100);
      bar.value = percent;
      bar.setAttribute("aria-valuetext", `${percent} %`);
      figure.textContent = `${percent} %`;
    },
    // Nothing has come for a while, for the reason given; or it comes again.
    stalled(reason) {
      tell(`${LOADING} Nothing has come for a few seconds: ${reason}. It goes on by itself when it can.`);
    },
    resumed() {
      tell(LOADING);
    },
    // All of it is here: compiled and started next.
    arrivedAll() {
      tell("Starting TELMARO…");
    },
    // The start has failed, for the reason given.
    fail(text) {
      ended = true;
      say("TELMARO could not start: " + text);
    },
    // The program has ended after it started.
    endedByProgram() {
      ended = true;
      say("TELMARO has ended. Reload the page to start it again.");
    },
    ended: () => ended,
    // The program runs: the form is its own, and the download line goes,
    // leaving its place.
    hide() {
      element.hidden = true;
      loadingLine.classList.add("done");
      tell("");
      document.documentElement.classList.add("started");
    },
  };
}
