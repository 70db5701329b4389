#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""web_site_bench.py SITE [LOADS]

Figures for the web site: each file's size and what it travels as, in its
gzip and Brotli copies where the site has them (else gzip -9 of it), and
the whole site's (goal: at most 5 MB); then the time from opening the page
to the first frame that shows the start-up pose, over LOADS (default 15)
fresh loads in headless Chromium on localhost, served by the site's own
server as ./dev serve runs it (goal: under 1 s, median).
The pose is recognised by the red link's colour at its start-up place in
the canvas, read in the page itself every animation frame (the bench
makes WebGL keep its drawing for that; the site itself does not).
"""
import gzip
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import QT_CANVAS, chromium, serve  # noqa: E402

# Before the page's own scripts: WebGL keeps each frame, so that it can be read.
KEEP_FRAMES = """
const getContext = HTMLCanvasElement.prototype.getContext;
HTMLCanvasElement.prototype.getContext = function (type, attributes) {
  if (String(type).startsWith("webgl")) attributes = Object.assign({}, attributes, {preserveDrawingBuffer: true});
  return getContext.call(this, type, attributes);
};
"""

# Polls the page's own screenshot of the canvas each frame until the red
# link's pixel of the start-up pose is there; resolves with the time since
# the navigation began.
FIRST_FRAME = """
const done = arguments[arguments.length - 1];
const qtCanvas = () => """ + QT_CANVAS + """;
const probe = document.createElement("canvas");
const context = probe.getContext("2d", {willReadFrequently: true});
const [x, y] = arguments[0];
const look = () => {
  const canvas = qtCanvas();
  if (canvas && canvas.width > 0) {
    const scale = canvas.width / canvas.getBoundingClientRect().width;
    probe.width = canvas.width; probe.height = canvas.height;
    context.drawImage(canvas, 0, 0);
    const [r, g, b] = context.getImageData(Math.round(x * scale), Math.round(y * scale), 1, 1).data;
    if (r > 200 && g < 60 && b < 60) { done(performance.now()); return; }
  }
  if (performance.now() > 20000) { done(-1); return; }
  requestAnimationFrame(look);
};
look();
"""


def main():
    site = sys.argv[1]
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    totals = [0, 0]
    print("file                        bytes       gzip     brotli")
    for name in sorted(os.listdir(site)):
        if name.endswith((".gz", ".br")):
            continue  # a copy, counted with its file
        path = os.path.join(site, name)
        with open(path, "rb") as f:
            data = f.read()
        gzipped = os.path.getsize(path + ".gz") if os.path.exists(path + ".gz") else len(gzip.compress(data, 9, mtime=0))
        brotli = os.path.getsize(path + ".br") if os.path.exists(path + ".br") else gzipped
        totals[0] += gzipped
        totals[1] += brotli
        print(f"{name:24} {len(data):9} {gzipped:10} {brotli:10}")
    print(f"whole site as sent: {totals[1] / 1e6:.2f} MB with Brotli, {totals[0] / 1e6:.2f} MB with gzip (goal: at most 5 MB)")

    server, origin = serve(site)
    work = tempfile.mkdtemp(prefix="web-bench-")
    times = []
    try:
        for _ in range(loads):
            browser = chromium(work)
            try:
                browser.set_script_timeout(30)
                browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": KEEP_FRAMES})
                browser.get(f"{origin}/index.html")
                # A point on the red link of the start-up pose, in the canvas.
                at = browser.execute_async_script(FIRST_FRAME, [318, 265])
                if at < 0:
                    print("the pose never showed")
                    return 1
                times.append(at)
            finally:
                browser.quit()
    finally:
        server.shutdown()
    times.sort()
    print(f"opening the page to the first frame with the pose, {loads} loads: median {statistics.median(times):.0f} ms, "
          f"fastest {times[0]:.0f} ms, slowest {times[-1]:.0f} ms (goal: under 1000 ms)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
