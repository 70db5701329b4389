#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""web_startup_bench.py SITE BARE_SITE [LOADS] [FORM_SITE]

The web site's start-up against the toolkit's floor, in each engine Debian
ships: the site (SITE, the folder ./dev package puts in dist/, or a build's
telmaro-web) and a bare one-label Qt page built with the same Qt and link
flags and served the same way (BARE_SITE: cmake --build build/web --target
bare_web_site makes build/web/bench/bare-web), and, when FORM_SITE is given,
the same form of plain Qt widgets (the bare_form_web_site target makes
build/web/bench/bare-form-web), loaded by turns, each load in a new browser
with a new profile (a first visit), LOADS times each (9). Run it under an X
server with a window manager:

  tests/app/with_x_server.sh --window-manager /usr/bin/python3 bench/web_startup_bench.py SITE BARE 9 FORM

Prints, per engine, the medians of each phase on the page's own timeline
(from the start of the page's navigation): the WebAssembly asked for, ready
(compiled and instantiated), the site's steps in main (Qt's application
object made, the form made, the window shown and its mirror made), main returned, the first frame on the screen
(marked by the program just after the frame that shows its window), and
the ratios of the first frames. Figures, not a verdict.
"""
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import ENGINES, MARKS as CONTRACT_MARKS, serve  # noqa: E402

# The start-up's marks in the order they come.
MARKS = tuple(CONTRACT_MARKS[key] for key in ("wasmRequested", "programReady", "applicationMade", "formMade",
                                               "mirrorMade", "mainReturned", "firstFrame"))
PHASES = ("wasm asked", "wasm ready", "application made", "form made", "shown and mirrored", "main returned",
          "first frame")
READ = ("(() => { const at = (name) => { const m = performance.getEntriesByName(name)[0]; return m ? m.startTime : null; };"
        f" return {list(MARKS)!r}.map(at); }})()")


def median(times):
    marked = [at for at in times if at is not None]
    return statistics.median(marked) if marked else None


def load(engine, address, work):
    page = ENGINES[engine](work)
    try:
        page.open(address)
        deadline = time.monotonic() + 60
        while True:
            times = page.run(READ)
            if times[-1] is not None:
                return times
            if time.monotonic() > deadline:
                raise RuntimeError(f"{engine}: no first frame at {address}")
            time.sleep(0.05)
    finally:
        page.quit()


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    sites = {"site": sys.argv[1], "bare": sys.argv[2]}
    loads = int(sys.argv[3]) if len(sys.argv) > 3 else 9
    if len(sys.argv) > 4:
        sites["form"] = sys.argv[4]
    work = tempfile.mkdtemp(prefix="web-startup-bench-")
    servers = [serve(folder) for folder in sites.values()]
    try:
        for engine in ENGINES:
            figures = {kind: [] for kind in sites}
            for _ in range(loads):
                for (server, origin), kind in zip(servers, figures):
                    figures[kind].append(load(engine, origin + "/", work))
            # The floors have no mirror: their steps inside main are not marked.
            medians = {kind: [median([run[i] for run in runs]) for i in range(len(MARKS))]
                       for kind, runs in figures.items()}
            print(f"{engine}, medians of {loads} first visits, ms from the page's start:")
            for kind in figures:
                print(f"  {kind:5} " + ", ".join(f"{phase} {at:.0f}" for phase, at in zip(PHASES, medians[kind])
                                                 if at is not None))
            first = {kind: [run[-1] for run in runs] for kind, runs in figures.items()}
            print("  first frame: " + ", ".join(
                f"{kind} {medians[kind][-1]:.0f} ms ({min(first[kind]):.0f}-{max(first[kind]):.0f})" for kind in figures)
                + f"; site against bare {medians['site'][-1] / medians['bare'][-1]:.2f}"
                + (f", form against bare {medians['form'][-1] / medians['bare'][-1]:.2f}, site against form "
                   f"{medians['site'][-1] / medians['form'][-1]:.2f}" if "form" in figures else ""), flush=True)
    finally:
        for server, _ in servers:
            server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
