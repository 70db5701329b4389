// The page's part: starts the program, keeps the keys with it, and answers
// for the page where Qt does not (Tab out of and back into the form, a
// browser that cannot run it, the app offline).
import { events, ids, marks, properties, values } from "./page_contract.js";
import { drawAtPageScale, qtPage } from "./qt_page.js";

const screenElement = document.getElementById(ids.screen);
const statusLine = document.getElementById(ids.status);
const formFrame = document.getElementById(ids.form);
const afterForm = document.querySelector("footer a");
const programScript = document.querySelector("script[data-program-wasm]");
const pageScript = document.querySelector("script[data-service-worker]");
const qt = qtPage(screenElement);
screenElement[properties.qtPage] = qt;
drawAtPageScale(screenElement);

const say = (text) => {
  statusLine.textContent = text;
  statusLine.hidden = false;
};
let ended = false;
const fail = (text) => {
  ended = true;
  say("TELMARO could not start: " + text);
};

// Qt's own menu on the form, not the browser's.
screenElement.addEventListener("contextmenu", (event) => event.preventDefault());

// A release's files come together or not at all: the page names each
// file's fingerprint, and a file of another release (the site changed
// under a visitor, half of it in a cache) is refused. The page is then
// loaded again, once, to take the new release whole.
const RELOADED = "telmaro-reloaded-for-release";
function releaseChanged() {
  if (!sessionStorage.getItem(RELOADED)) {
    sessionStorage.setItem(RELOADED, "1");
    location.reload();
    return;
  }
  fail("its files on the server are of two releases. Reload the page in a moment.");
}

// What kept the program from the page, each told as what it is: a file
// that the server does not have, or sends with a type that browsers will
// not run, is the host's to mend; no network is the visitor's; a file of
// another release than the page is a release being put up.
const fault = (tell) => ({ tell });
const fileName = (address) => address.split("?")[0].split("/").pop();
const missing = (address, status) => fault(() => fail(
  `its file ${fileName(address)} is not on the server (${status}). The site's host has to put the whole site up again.`));
const wrongType = (address, type) => fault(() => fail(
  `the server sends ${fileName(address)} as "${type || "no type"}", and browsers run WebAssembly only when it comes ` +
  `as "application/wasm". The site's host has to send .wasm files with that type.`));
const offline = fault(() => fail("its files could not be fetched: there is no network, or the server does not answer."));
const otherRelease = fault(releaseChanged);

// Why a file named with the page's fingerprint could not be had: asked for
// again as the server has it now, without the fingerprint.
function whyNotFetched(address) {
  if (!navigator.onLine) return Promise.resolve(offline);
  return fetch(address, { cache: "no-store", credentials: "same-origin" })
    .then((answer) => (answer.ok ? otherRelease : missing(address, answer.status)), () => offline);
}

// The program's WebAssembly, fetched as the page names it and compiled as
// it arrives.
function instantiateProgram(imports, receive) {
  performance.mark(marks.wasmRequested);
  const address = programScript.dataset.programWasm;
  const response = fetch(address, { integrity: programScript.dataset.programWasmIntegrity, credentials: "same-origin" })
    .then((answer) => {
      if (!answer.ok) throw missing(address, answer.status);
      const type = (answer.headers.get("Content-Type") || "").split(";")[0].trim().toLowerCase();
      if (type !== "application/wasm") throw wrongType(address, type);
      return answer;
    }, () => whyNotFetched(address).then((found) => { throw found; }));
  const compiled = WebAssembly.instantiateStreaming
    ? WebAssembly.instantiateStreaming(response, imports)
    : response.then((answer) => answer.arrayBuffer()).then((bytes) => WebAssembly.instantiate(bytes, imports));
  compiled.then(({ instance, module }) => {
    performance.mark(marks.programReady);
    receive(instance, module);
  }, (error) => {
    if (error && typeof error.tell === "function") error.tell();
    else fail(String(error && error.message || error));
  });
  return {};
}

// The program's module is started here rather than through Qt's loader,
// whose interface Qt 6.5 changed: the module factory and the screen's
// element (a div, in which Qt makes its canvas) are the same in every Qt.
function start() {
  // The form draws on a 2D canvas, which every browser has; the program
  // itself needs WebAssembly, which a browser may lack or have switched off.
  if (typeof WebAssembly !== "object") {
    say("TELMARO needs WebAssembly, which this browser does not have or has switched off. Open the page in " +
        "another browser, or switch WebAssembly on in this one's settings.");
    return;
  }
  if (typeof globalThis.createQtAppInstance !== "function") {
    whyNotFetched(programScript.src).then((found) => found.tell());
    return;
  }
  globalThis.createQtAppInstance({
    qtContainerElements: [screenElement],
    instantiateWasm: instantiateProgram,
    onAbort: (what) => fail(String(what)),
    // Qt's event loop leaves main without ending the program; only a real
    // exit or a crash ends it.
    quit: (code, exception) => {
      if (code === 0 && exception && exception.name === "ExitStatus") return;
      ended = true;
      say("TELMARO has ended. Reload the page to start it again.");
    },
  }).then(() => {
    performance.mark(marks.mainReturned);
    if (ended) return;
    sessionStorage.removeItem(RELOADED);
    statusLine.hidden = true;
    // The keys go to the form from the start, unless Qt gave them to one
    // of its elements already (perhaps before the page had the browser's
    // focus to tell of it): to the text field through which Qt takes
    // them, else to Qt's canvas. (Qt 6.8's canvas is editable; given
    // the keys first, it moves a caret, which Orca 48 takes for the focus
    // leaving the box.)
    if (qt.isQtElement(focused())) {
      holdKeys(focused());
    } else {
      const target = qt.textFields()[0] || qt.canvas();
      if (target) target.focus({ preventScroll: true });
    }
    // Offline from the next visit on, once the first frame is on the screen.
    requestAnimationFrame(() => setTimeout(keepForOffline));
  }, (error) => fail(String(error && error.message || error)));
}

function keepForOffline() {
  if (!("serviceWorker" in navigator)) return;
  // Named by its release: a page of a new release brings its worker with it.
  navigator.serviceWorker.register(pageScript.dataset.serviceWorker, { scope: "./", updateViaCache: "none" }).catch(() => {
    // Without it the page works as before, from the server only.
  });
}

// The keyboard. Qt takes every press on the form for itself, which keeps
// the browser from moving its focus there: after a click outside the form,
// a click back into it would leave the keys with the page. The page gives
// the focus back to the element of Qt's that last held it (its canvas, or
// the text field through which Qt takes typing).
let programFocus = null;
const focused = () => {
  let element = document.activeElement;
  while (element && element.shadowRoot && element.shadowRoot.activeElement)
    element = element.shadowRoot.activeElement;
  return element;
};
const focusProgram = () => {
  if (programFocus) programFocus.focus({ preventScroll: true });
};
// The program hears which of Qt's elements holds the keys.
const holdKeys = (element) => {
  if (element === programFocus) return;
  programFocus = screenElement[properties.keysElement] = element;
  screenElement.dispatchEvent(new Event(events.keysMoved));
};
// Tab from outside the page (the browser's address bar, or round from the
// last link) comes to Qt's canvas, where the keys would go to the box that
// had them last, its caret where it was; the box the Tab comes to has its
// text selected instead, as on the desktop. Engines tell of such a Tab in
// one of two ways: the focus comes from outside the form to another of
// Qt's elements than the one that last had the keys (a window that is only
// activated again gives it back to that one), or the Tab's release
// arrives with no press before it (an Alt+Tab or Ctrl+Tab back to the page
// is no Tab into it).
const isTab = (event) => event.key === "Tab" || event.code === "Tab";
const tabIntoForm = (forward) =>
  screenElement.dispatchEvent(new CustomEvent(events.tabInto, { detail: forward ? values.forward : values.backward }));
let pointerPressed = false;
let tabPressed = false;
for (const [kind, pressed] of [["pointerdown", true], ["pointerup", false], ["pointercancel", false]])
  document.addEventListener(kind, () => { pointerPressed = pressed; }, true);
document.addEventListener("keydown", (event) => { if (isTab(event)) tabPressed = true; }, true);
document.addEventListener("keyup", (event) => {
  if (!isTab(event)) return;
  const pressedOutside = !tabPressed;
  tabPressed = false;
  if (pressedOutside && qt.isQtElement(focused()) && !event.ctrlKey && !event.altKey && !event.metaKey)
    tabIntoForm(!event.shiftKey);
}, true);
document.addEventListener("focusin", (event) => {
  const element = focused();
  const fromOutside = !event.relatedTarget || !qt.isQtElement(event.relatedTarget);
  if (fromOutside && !pointerPressed && programFocus && qt.isQtElement(element) && element !== programFocus) {
    tabPressed = true;  // its release, where it comes, is this same Tab's
    setTimeout(() => tabIntoForm(true));  // once Qt has taken the focus in
  }
  if (qt.isQtElement(element)) holdKeys(element);
  formFrame.classList.toggle("focused", qt.isQtElement(element));
});
document.addEventListener("focusout", (event) => {
  if (!event.relatedTarget) formFrame.classList.remove("focused");
});
formFrame.addEventListener("pointerdown", () => {
  if (!qt.isQtElement(focused())) focusProgram();
}, true);
// Tab past the last angle box goes on to the page's links; Shift+Tab past
// the first leaves the page (nothing of it comes before the form), and
// Shift+Tab from the first link comes back into the last box.
screenElement.addEventListener(events.tabPastEnd, (event) => {
  if (event.detail === values.forward) afterForm.focus();
  else if (focused()) focused().blur();
});
// (WebKitGTK names Shift+Tab's key "Unidentified": its code says Tab.)
afterForm.addEventListener("keydown", (event) => {
  if (isTab(event) && event.shiftKey && !event.ctrlKey && !event.altKey && !event.metaKey && programFocus) {
    event.preventDefault();
    focusProgram();
    screenElement.dispatchEvent(new CustomEvent(events.tabInto, { detail: values.backward }));
  }
});
// Qt's text fields take numbers only (a phone shows its number keys) and
// are reached through the form, not by Tab on their own.
new MutationObserver((changes) => {
  for (const change of changes)
    for (const node of change.addedNodes)
      if (qt.isTextField(node)) {
        node.inputMode = "numeric";
        node.tabIndex = -1;
      }
}).observe(document.body, { childList: true });


// (A page read from a file never gets here: page_first.js says what to do.)
start();
