// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The page's part: starts the program, and answers for the page where Qt
// does not (a browser that cannot run it, the app offline, a pinch). Each
// job is a module of its own; this one finds the page's elements and ties
// them together. (The keys are the program's: web/page_keys.cpp.)
import { ids } from "./page_contract.js";
import { keepForOffline } from "./offline.js";
import { startProgram } from "./program_start.js";
import { drawAtPageScale } from "./page_scale.js";
import { statusLine } from "./status_line.js";

const screenElement = document.getElementById(ids.screen);
drawAtPageScale(screenElement);
// Qt's own menu on the form, not the browser's.
screenElement.addEventListener("contextmenu", (event) => event.preventDefault());

// (A page read from a file never gets here: page_first.js says what to do.)
startProgram({
  screenElement,
  programScript: document.querySelector("script[data-program-wasm]"),
  status: statusLine(document.getElementById(ids.status), document.getElementById(ids.loading)),
  started() {
    // Offline from the next visit on, once the first frame is on the screen.
    requestAnimationFrame(() => setTimeout(() => keepForOffline(document.querySelector("script[data-service-worker]"))));
  },
});
