// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The program fetched, compiled and started, and each reason it could not
// be told as what it is.
import { marks } from "./page_contract.js";

// A release's files come together or not at all: the page names each
// file's fingerprint, and a file of another release (the site changed
// under a visitor, half of it in a cache) is refused. The page is then
// loaded again, once, to take the new release whole.
const RELOADED = "telmaro-reloaded-for-release";
// Whether this tab has reloaded for a release already, where the browser
// keeps data for the site; a visitor who blocks site data gets no reload
// (it could not be told from the next), only the word.
const reloadedOnce = {
  take() {
    try {
      if (sessionStorage.getItem(RELOADED)) return false;
      sessionStorage.setItem(RELOADED, "1");
      return true;
    } catch {
      return false;
    }
  },
  clear() {
    try {
      sessionStorage.removeItem(RELOADED);
    } catch {
      // Nothing was kept.
    }
  },
};

// What kept the program from the page, each told as what it is: a file
// that the server does not have, or sends with a type that browsers will
// not run, is the host's to mend; no network is the visitor's; a file of
// another release than the page is a release being put up.
function faults(status) {
  const fault = (tell) => ({ tell });
  const fileName = (address) => address.split("?")[0].split("/").pop();
  return {
    missing: (address, code) => fault(() => status.fail(
      `its file ${fileName(address)} is not on the server (${code}). The site's host has to put the whole site up again.`)),
    wrongType: (address, type) => fault(() => status.fail(
      `the server sends ${fileName(address)} as "${type || "no type"}", and browsers run WebAssembly only when it comes ` +
      `as "application/wasm". The site's host has to send .wasm files with that type.`)),
    offline: fault(() => status.fail("its files could not be fetched: there is no network, or the server does not answer.")),
    otherRelease: fault(() => {
      if (reloadedOnce.take()) {
        location.reload();
        return;
      }
      status.fail("its files on the server are of two releases. Reload the page in a moment.");
    }),
  };
}

// How long a download may bring nothing before the page says so.
const STALL_MS = 4000;

// The program's module is started here rather than through Qt's loader,
// whose interface Qt 6.5 changed: the module factory and the screen's
// element (a div, in which Qt makes its canvas) are the same in every Qt.
// started() runs once main has left the window to the event loop.
export function startProgram({ screenElement, programScript, status, started }) {
  const told = faults(status);

  // Why a file named with the page's fingerprint could not be had: asked
  // for again as the server has it now, without the fingerprint.
  const whyNotFetched = (address) => {
    if (!navigator.onLine) return Promise.resolve(told.offline);
    return fetch(address, { cache: "no-store", credentials: "same-origin" })
      .then((answer) => (answer.ok ? told.otherRelease : told.missing(address, answer.status)), () => told.offline);
  };

  // The program's WebAssembly as it arrives, each part told to the status
  // line (against its whole size, which the page names), and a download
  // that stops told as such. A body cut off on its way is told as a file
  // that could not be fetched. A fetch with an integrity gives its body
  // only once all of it is checked, so the check is made here on the same
  // bytes, before the program runs: its sha384 against the page's (where
  // the browser offers no digest, on a page not served securely, the
  // browser checks it, and the bar waits for the whole).
  const integrity = programScript.dataset.programWasmIntegrity;
  const checksHere = Boolean(integrity && globalThis.crypto && crypto.subtle);
  const counted = (answer, address) => {
    const total = Number(programScript.dataset.programWasmBytes);
    const parts = [];
    let arrived = 0;
    let lastArrival = performance.now();
    let stalled = false;
    const watch = setInterval(() => {
      status.arrived(arrived / total);
      if (performance.now() - lastArrival < STALL_MS) return;
      stalled = true;
      status.stalled(navigator.onLine ? "the server has stopped answering" : "there is no network");
    }, 1000);
    let allCame;
    const whole = new Promise((resolve) => { allCame = resolve; });
    const reader = answer.body.getReader();
    const body = new ReadableStream({
      async pull(controller) {
        let part;
        try {
          part = await reader.read();
        } catch {
          clearInterval(watch);
          controller.error(await whyNotFetched(address));
          return;
        }
        if (part.done) {
          clearInterval(watch);
          status.arrived(1);
          status.arrivedAll();
          controller.close();
          allCame();
          return;
        }
        arrived += part.value.byteLength;
        lastArrival = performance.now();
        if (stalled) {
          stalled = false;
          status.resumed();
        }
        if (checksHere) parts.push(part.value);
        controller.enqueue(part.value);
      },
      cancel(reason) {
        clearInterval(watch);
        return reader.cancel(reason);
      },
    });
    const checked = !checksHere ? Promise.resolve() : whole.then(async () => {
      const digest = new Uint8Array(await crypto.subtle.digest("SHA-384", await new Blob(parts).arrayBuffer()));
      if ("sha384-" + btoa(String.fromCharCode(...digest)) !== integrity) throw told.otherRelease;
    });
    return { answer: new Response(body, { status: answer.status, statusText: answer.statusText, headers: answer.headers }), checked };
  };

  // The program's WebAssembly, fetched as the page names it and compiled
  // as it arrives.
  const instantiateProgram = (imports, receive) => {
    performance.mark(marks.wasmRequested);
    const address = programScript.dataset.programWasm;
    const fetchProgram = () =>
      fetch(address, { integrity: checksHere ? "" : integrity, credentials: "same-origin" });
    // A fetch cut off on its way (the worker that answered it replaced by a
    // new release's, taking over from another tab) is asked once again
    // before anything is told.
    const watched = fetchProgram().catch(fetchProgram)
      .then((answer) => {
        if (!answer.ok) throw told.missing(address, answer.status);
        const type = (answer.headers.get("Content-Type") || "").split(";")[0].trim().toLowerCase();
        if (type !== "application/wasm") throw told.wrongType(address, type);
        return answer.body ? counted(answer, address) : { answer, checked: Promise.resolve() };
      }, () => whyNotFetched(address).then((found) => { throw found; }));
    const response = watched.then(({ answer }) => answer);
    const checked = watched.then((watch) => watch.checked);
    const compiled = (WebAssembly.instantiateStreaming
      ? WebAssembly.instantiateStreaming(response, imports)
      : response.then((answer) => answer.arrayBuffer()).then((bytes) => WebAssembly.instantiate(bytes, imports)))
      // Bytes of another release are told as such, even where they did
      // not compile with this release's script.
      .then(async (made) => { await checked; return made; }, async (error) => { await checked; throw error; });
    compiled.then(({ instance, module }) => {
      performance.mark(marks.programReady);
      receive(instance, module);
    }, (error) => {
      if (error && typeof error.tell === "function") error.tell();
      else status.fail(String(error && error.message || error));
    });
    return {};
  };

  // The form draws on a 2D canvas, which every browser has; the program
  // itself needs WebAssembly, which a browser may lack or have switched off.
  if (typeof WebAssembly !== "object") {
    status.say("TELMARO needs WebAssembly, which this browser does not have or has switched off. Open the page in " +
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
    onAbort: (what) => status.fail(String(what)),
    // Qt's event loop leaves main without ending the program; only a real
    // exit or a crash ends it.
    quit: (code, exception) => {
      if (code === 0 && exception && exception.name === "ExitStatus") return;
      status.endedByProgram();
    },
  }).then(() => {
    performance.mark(marks.mainReturned);
    if (status.ended()) return;
    reloadedOnce.clear();
    status.hide();
    started();
  }, (error) => status.fail(String(error && error.message || error)));
}
