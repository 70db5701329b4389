#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""run_in_browser.py PROGRAM.js [ARGUMENTS...]

Runs a Qt test program built for the browser in a page of Chromium, in
a window on the display, on a 1280 x 1024 canvas, prints what it printed and ends with
the status its main returned. A program that aborts, throws, or has not
ended within the deadline (RUN_IN_BROWSER_SECONDS, default 300) fails.

The program gets the runner's LANG, LC_*, EXPECTED_* and QT_* variables
in its own environment, all but QT_QPA_PLATFORM: the browser has one
platform; the browser's language follows the locale they name. Chromium starts with its own profile in a folder of its own, and
is allowed to read and write the clipboard.
"""
import json
import os
import shutil
import sys
import tempfile
import time
from urllib.parse import quote

from selenium.common.exceptions import TimeoutException

from browser import IDS, PlainFiles, chromium, grant_clipboard, serve

HARNESS = """<!doctype html>
<html><head><meta charset="utf-8"><title>test</title>
<style>html, body { margin: 0; } #@SCREEN@ { width: 1280px; height: 1024px; }</style>
</head><body><div id="@SCREEN@"></div>
<script>
  "use strict";
  window.testEnded = false; window.testStatus = null; window.testOutput = [];
  const config = JSON.parse(decodeURIComponent(location.hash.slice(1)));
  const end = (status) => { if (!window.testEnded) { window.testEnded = true; window.testStatus = status; } };
  const script = document.createElement("script");
  script.src = config.program;
  script.onload = () => {
    const factory = window[config.factory];
    if (typeof factory !== "function") { window.testOutput.push("not a module factory: " + config.factory); end(1); return; }
    // main is called here, which gives its status in every Qt: Qt 6.8's
    // platform keeps Emscripten's runtime alive after main returns, so that
    // no exit follows it.
    factory({
      noInitialRun: true,
      qtContainerElements: [document.getElementById("@SCREEN@")],
      print: (text) => window.testOutput.push(text),
      printErr: (text) => window.testOutput.push(text),
      preRun: [(module) => { for (const [key, value] of Object.entries(config.environment)) module.ENV[key] = value; }],
      onExit: (status) => end(status),  // Emscripten 3.1.69's only word of the end
      quit: (status, toThrow) => {
        if (toThrow && toThrow.name !== "ExitStatus") window.testOutput.push("ended by " + String(toThrow && toThrow.stack || toThrow));
        end(status);
        throw toThrow;
      },
      onAbort: (what) => { window.testOutput.push("aborted: " + what); end(134); },
    }).then((instance) => end(instance.callMain(config.arguments)))
      .catch((error) => { if (!window.testEnded) { window.testOutput.push(String(error && error.stack || error)); end(1); } });
  };
  script.onerror = () => { window.testOutput.push("cannot load " + config.program); end(1); };
  window.addEventListener("error", (event) => { if (!window.testEnded && !(event.error && event.error.name === "ExitStatus")) { window.testOutput.push("error: " + event.message); end(1); } });
  document.head.appendChild(script);
</script></body></html>
""".replace("@SCREEN@", IDS["screen"])  # the element the program draws in, as the contract names it


class Handler(PlainFiles):
    # The test programs' page is the harness's, not the site: its script
    # inline, under no policy of the site's.

    def do_GET(self):
        if self.path.split("#")[0] in ("/", "/harness.html"):
            body = HARNESS.encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()


def browser_language(environment):
    """The browser's language for the test's locale (de_DE.UTF-8: de-DE): Qt
    takes the page's locale from the browser."""
    for name in ("LC_ALL", "LC_NUMERIC", "LANG"):
        locale = environment.get(name, "").split(".")[0]
        if locale:
            return "en-US" if locale in ("C", "POSIX") else locale.replace("_", "-")
    return "en-US"


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    deadline = time.monotonic() + float(os.environ.get("RUN_IN_BROWSER_SECONDS", "300"))
    environment = {key: value for key, value in os.environ.items()
                   if (key in ("LANG", "LANGUAGE") or key.startswith(("LC_", "EXPECTED_", "QT_")))
                   and key != "QT_QPA_PLATFORM"}
    server, origin = serve(os.path.dirname(program), Handler)
    profile = tempfile.mkdtemp(prefix="run-in-browser-")
    browser = None
    try:
        browser = chromium(profile, language=browser_language(environment), size=(1400, 1200))
        grant_clipboard(browser, origin)
        config = {"program": os.path.basename(program), "arguments": sys.argv[2:], "environment": environment,
                  "factory": os.environ.get("RUN_IN_BROWSER_FACTORY", "createQtAppInstance")}
        browser.get(f"{origin}/harness.html#{quote(json.dumps(config))}")
        printed = 0
        while True:
            try:
                state = browser.execute_script(
                    "return [window.testEnded, window.testStatus, window.testOutput.slice(arguments[0])]", printed)
            except TimeoutException:
                # The test holds the page's one thread longer than a script
                # may wait (a long test case on a busy machine): ask again,
                # within the test's own deadline.
                if time.monotonic() > deadline:
                    print(f"{program}: not ended within the deadline", file=sys.stderr)
                    return 1
                continue
            for line in state[2]:
                print(line, flush=True)
            printed += len(state[2])
            if state[0]:
                return int(state[1])
            if time.monotonic() > deadline:
                print(f"{program}: not ended within the deadline", file=sys.stderr)
                return 1
            time.sleep(0.1)
    finally:
        if browser:
            browser.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
