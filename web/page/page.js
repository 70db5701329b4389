// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The page's part: starts the program, keeps the keys with it, and answers
// for the page where Qt does not (Tab out of and back into the form, a
// browser that cannot run it, the app offline). Each job is a module of
// its own; this one finds the page's elements and ties them together.
import { ids, properties } from "./page_contract.js";
import { keepKeysWithForm } from "./keyboard.js";
import { keepForOffline } from "./offline.js";
import { startProgram } from "./program_start.js";
import { drawAtPageScale, qtPage } from "./qt_page.js";
import { statusLine } from "./status_line.js";
import { dressQtTextFields } from "./text_fields.js";

const screenElement = document.getElementById(ids.screen);
const qt = qtPage(screenElement);
screenElement[properties.qtPage] = qt;
drawAtPageScale(screenElement);
// Qt's own menu on the form, not the browser's.
screenElement.addEventListener("contextmenu", (event) => event.preventDefault());

const keyboard = keepKeysWithForm({
  screenElement, qt, formFrame: document.getElementById(ids.form), afterForm: document.querySelector("footer a"),
});
dressQtTextFields(qt);

// (A page read from a file never gets here: page_first.js says what to do.)
startProgram({
  screenElement,
  programScript: document.querySelector("script[data-program-wasm]"),
  status: statusLine(document.getElementById(ids.status), document.getElementById(ids.loading)),
  started() {
    keyboard.giveKeysToForm();
    // Offline from the next visit on, once the first frame is on the screen.
    requestAnimationFrame(() => setTimeout(() => keepForOffline(document.querySelector("script[data-service-worker]"))));
  },
});
