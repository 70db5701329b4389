#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""web_first_visit_bench.py SITE [VISITS] [--returning]

First visits to the web site (SITE: the folder ./dev package puts in
dist/, or a build's telmaro-web), served as a static host serves it (its
Brotli copies to a browser that takes them), on a phone's network and CPU:
Lighthouse's mobile profile, set in Chromium through DevTools (150 ms
round trip, 1.6 Mbit/s down, 675 kbit/s up, the CPU four times slower).
Each visit is a new Chromium with a new profile, VISITS times (3). With
--returning, each visit is followed by a second one in the same profile
(the worker's cache). Run it under an X server with a window manager:

  tests/app/with_x_server.sh --window-manager /usr/bin/python3 bench/web_first_visit_bench.py SITE 3

Prints, per visit and as medians: the bytes crossed (the page's and its
files' transfer sizes), when the picture of the form is first on the
screen (its largest paint), the live program's first frame (the
program's mark), and the bandwidth floor of those bytes (their time at
1.6 Mbit/s). Figures, not a verdict.
"""
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import MARKS, chromium, serve  # noqa: E402

DOWN_BITS = 1.6e6
UP_BITS = 675e3
ROUND_TRIP_MS = 150
CPU_SLOWDOWN = 4

# Set before the page loads: the largest paints, which name the picture.
WATCH_PAINTS = """
window.benchPaints = [];
new PerformanceObserver((list) => { for (const entry of list.getEntries())
  window.benchPaints.push({ url: entry.url || "", at: entry.renderTime || entry.startTime }); })
  .observe({ type: "largest-contentful-paint", buffered: true });
"""
READ = f"""
const frame = performance.getEntriesByName({MARKS['firstFrame']!r})[0];
if (!frame) return null;
const pose = window.benchPaints.find((paint) => paint.url.includes("pose-"));
const files = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")];
return {{ bytes: files.reduce((sum, entry) => sum + (entry.transferSize || 0), 0),
         pose: pose ? pose.at : null, frame: frame.startTime }};
"""


def phone(browser):
    browser.execute_cdp_cmd("Network.enable", {})
    browser.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": False, "latency": ROUND_TRIP_MS,
        "downloadThroughput": DOWN_BITS / 8, "uploadThroughput": UP_BITS / 8})
    browser.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": CPU_SLOWDOWN})
    browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_PAINTS})


def visit(browser, address):
    browser.get(address)
    deadline = time.monotonic() + 180
    while True:
        figures = browser.execute_script(READ)
        if figures:
            return figures
        if time.monotonic() > deadline:
            raise RuntimeError(f"no first frame at {address}")
        time.sleep(0.1)


def show(what, figures):
    floor = figures["bytes"] * 8 / DOWN_BITS
    pose = f"{figures['pose'] / 1000:.2f} s" if figures["pose"] is not None else "none"
    print(f"  {what}: {figures['bytes'] / 1e6:.3f} MB crossed, the pose {pose}, the live first frame "
          f"{figures['frame'] / 1000:.2f} s, the bytes' floor {floor:.2f} s", flush=True)


def main():
    arguments = [argument for argument in sys.argv[1:] if argument != "--returning"]
    returning = "--returning" in sys.argv
    if not arguments:
        print(__doc__, file=sys.stderr)
        return 2
    visits = int(arguments[1]) if len(arguments) > 1 else 3
    server, origin = serve(arguments[0])
    work = tempfile.mkdtemp(prefix="web-first-visit-bench-")
    kinds = {"first": []}
    if returning:
        kinds["returning"] = []
    try:
        print(f"Chromium on Lighthouse's mobile profile ({ROUND_TRIP_MS} ms, {DOWN_BITS / 1e6:.1f} Mbit/s down, "
              f"CPU {CPU_SLOWDOWN}x slower), {visits} visits:")
        for number in range(visits):
            browser = chromium(work, size=(900, 700))
            try:
                phone(browser)
                kinds["first"].append(visit(browser, origin + "/"))
                show(f"visit {number + 1}", kinds["first"][-1])
                if returning:
                    time.sleep(3)  # the worker keeps the release once the first frame is on the screen
                    kinds["returning"].append(visit(browser, origin + "/"))
                    show(f"visit {number + 1}, returning", kinds["returning"][-1])
            finally:
                browser.quit()
        for kind, runs in kinds.items():
            medians = {key: statistics.median([run[key] for run in runs if run[key] is not None] or [0])
                       for key in ("bytes", "pose", "frame")}
            show(f"medians, {kind} visits", medians)
    finally:
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
