#!/usr/bin/python3
"""web_startup_bench.py SITE BARE_SITE [LOADS]

The web site's start-up against the toolkit's floor, in each engine Debian
ships: the site (SITE, the folder ./dev package puts in dist/, or a build's
telmaro-web) and a bare one-label Qt page built with the same Qt and link
flags and served the same way (BARE_SITE: cmake --build build/web --target
bare_web_site makes build/web/bench/bare-web), loaded by turns, each load in
a new browser with a new profile (a first visit), LOADS times each (9).
Run it under an X server with a window manager:

  tests/app/with_x_server.sh --window-manager /usr/bin/python3 bench/web_startup_bench.py SITE BARE

Prints, per engine, the medians of each phase on the page's own timeline
(from the start of the page's navigation): the WebAssembly asked for, ready
(compiled and instantiated), the site's steps in main (Qt's application
object made, the form made, the window shown and its mirror made), main returned, the first frame on the screen
(marked by the program just after the frame that shows its window), and
the ratio of the first frames. Figures, not a verdict.
"""
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import ENGINES, serve  # noqa: E402

MARKS = ("telmaro-wasm-requested", "telmaro-program-ready", "telmaro-application-made", "telmaro-form-made",
         "telmaro-mirror-made", "telmaro-main-returned", "telmaro-first-frame")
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
    site, bare = sys.argv[1], sys.argv[2]
    loads = int(sys.argv[3]) if len(sys.argv) > 3 else 9
    work = tempfile.mkdtemp(prefix="web-startup-bench-")
    servers = [serve(site), serve(bare)]
    try:
        for engine in ENGINES:
            figures = {"site": [], "bare": []}
            for _ in range(loads):
                for (server, origin), kind in zip(servers, figures):
                    figures[kind].append(load(engine, origin + "/", work))
            # The bare page has no form and no mirror: its steps inside main are not marked.
            medians = {kind: [median([run[i] for run in runs]) for i in range(len(MARKS))]
                       for kind, runs in figures.items()}
            print(f"{engine}, medians of {loads} first visits, ms from the page's start:")
            for kind in figures:
                print(f"  {kind:5} " + ", ".join(f"{phase} {at:.0f}" for phase, at in zip(PHASES, medians[kind])
                                                 if at is not None))
            first = [run[-1] for run in figures["site"]], [run[-1] for run in figures["bare"]]
            print(f"  first frame: site {medians['site'][-1]:.0f} ms ({min(first[0]):.0f}-{max(first[0]):.0f}), bare "
                  f"{medians['bare'][-1]:.0f} ms ({min(first[1]):.0f}-{max(first[1]):.0f}), "
                  f"ratio {medians['site'][-1] / medians['bare'][-1]:.2f}", flush=True)
    finally:
        for server, _ in servers:
            server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
