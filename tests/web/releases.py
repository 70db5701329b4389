# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""New releases put up over the one a visitor has, one kind of file changed
at a time, behind three kinds of server, in any engine of browser.py's:
every first load after an update is the new release whole (its page, and
every file the page, its modules, its manifest and its worker fetch), and
once its worker is active the old release's cache is gone.

The servers: the site's own (web/serve.py), a plain static one that sends
no validators at all, and one that answers "not modified" by file time
alone (Python's own), every release's files carrying the first's times,
as two builds of one commit do.
"""
import hashlib
import os
import shutil
import subprocess
import sys
import time

from browser import IDS, QT_CANVAS, PlainFiles, QuietFiles, check, serve, wait_for

ASSEMBLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "web", "assemble_site.py")
sys.path.insert(0, os.path.dirname(ASSEMBLE))
from assemble_site import release_in  # noqa: E402


def _append(text):
    def change(path, n):
        with open(path, "ab") as file:
            file.write(text(n))
    return change


def _page(path, n):
    with open(path, encoding="utf-8") as file:
        page = file.read()
    with open(path, "w", encoding="utf-8") as file:
        file.write(page.replace("<head>", f'<head>\n<meta name="test-release" content="{n}">', 1))


def _manifest(path, n):
    with open(path, encoding="utf-8") as file:
        manifest = file.read()
    with open(path, "w", encoding="utf-8") as file:
        file.write(manifest.replace('"description": "', f'"description": "({n}) ', 1))


def _custom_section(n):
    name, payload = b"release", str(n).encode()
    return bytes([0, 1 + len(name) + len(payload), len(name)]) + name + payload  # a section that changes nothing


_script_comment = _append(lambda n: f"\n// release {n}\n".encode())

# Each kind of file, and a change to it that leaves the program as it was.
CHANGES = {
    "index.html": _page,
    "page_first.js": _script_comment,
    "page.js": _script_comment,
    "page_scale.js": _script_comment,
    "page_contract.js": _script_comment,
    "telmaro.js": _script_comment,
    "telmaro.wasm": _append(_custom_section),
    "manifest.webmanifest": _manifest,
    "icon-192.png": _append(lambda n: f"release {n}".encode()),  # after its end, which viewers skip
    "NOTICES.txt": _append(lambda n: f"\nRelease {n}.\n".encode()),
    "service-worker.js": _script_comment,
}


class NoValidators(PlainFiles):
    """A plain static host that sends no time and no tag, and so never
    answers "not modified"."""
    def send_head(self):
        for name in ("If-Modified-Since", "If-None-Match"):
            del self.headers[name]
        return super().send_head()

    def send_header(self, name, value):
        if name.lower() not in ("last-modified", "etag"):
            super().send_header(name, value)


# PlainFiles as it is is Python's own static server, which answers "not
# modified" by the file's time alone.
SERVERS = (("the site's own server", QuietFiles, False), ("a plain static server", NoValidators, False),
           ("a server that answers by file time, every release with the same times", PlainFiles, True))


def release_of(site):
    with open(os.path.join(site, "service-worker.js"), encoding="utf-8") as worker:
        return release_in(worker.read())["name"]


def digest(site, name):
    with open(os.path.join(site, name), "rb") as file:
        return hashlib.sha256(file.read()).hexdigest()


def next_release(site, kind, n, work):
    """site with one file of kind changed, assembled again, as a new folder."""
    made = os.path.join(work, f"release-{n}")
    shutil.copytree(site, made)
    CHANGES[kind](os.path.join(made, kind), n)
    subprocess.run([sys.executable, ASSEMBLE, made, "--brotli-quality", "1"], check=True, capture_output=True)
    return made


def release_chain(first_site, work, kinds=tuple(CHANGES)):
    """New releases one over the other from first_site, each with one more
    kind's file changed, in folders under work: [(kind, site), ...]."""
    chain, site = [], first_site
    for n, kind in enumerate(kinds, start=2):
        site = next_release(site, kind, n, work)
        chain.append((kind, site))
    return chain


def put_up(site, live, when=None):
    """site's files in the served folder live, in place of what it held,
    each file replaced whole, as a host that deploys by renaming does: a
    request the browser makes meanwhile gets one release's file or the
    other's, never a part of one. With when, every file carries that time."""
    for name in os.listdir(site):
        staged = os.path.join(live, f".{name}.staged")
        shutil.copy(os.path.join(site, name), staged)
        if when is not None:
            os.utime(staged, (when, when))
        os.replace(staged, os.path.join(live, name))
    for name in set(os.listdir(live)) - set(os.listdir(site)):
        os.remove(os.path.join(live, name))


def run_async(engine, expression, seconds=60):
    """The value of a promise in the page, through any engine's run()."""
    token = f"r{time.monotonic_ns()}"
    engine.run(f"(window.testResults = window.testResults || {{}}, Promise.resolve().then(() => {expression})"
               f".then(v => window.testResults.{token} = {{ v }}, e => window.testResults.{token} = {{ e: String(e) }}), 0)")
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = engine.run(f"window.testResults && window.testResults.{token}")
        if result:
            if "e" in result:
                raise RuntimeError(f"{expression}: {result['e']}")
            return result.get("v")
        time.sleep(0.05)
    raise RuntimeError(f"{expression}: no answer in {seconds} s")


# What the page has: its release as its worker's name says it, each file it
# names (and its manifest's icons) as the page gets it now, by hash, and
# every fingerprinted file it has loaded.
WHAT_THE_PAGE_HAS = """(async () => {
  const hashed = async (address) => {
    const bytes = await (await fetch(address)).arrayBuffer();
    return [[...new Uint8Array(await crypto.subtle.digest("SHA-256", bytes))]
      .map((b) => b.toString(16).padStart(2, "0")).join(""), bytes.byteLength];
  };
  const named = [...document.querySelectorAll("script[src], link[href], a[href]")]
    .map((element) => element.getAttribute("src") || element.getAttribute("href"));
  named.push(document.querySelector("script[data-program-wasm]").dataset.programWasm);
  const manifest = await (await fetch(document.querySelector("link[rel=manifest]").href)).json();
  named.push(...manifest.icons.map((icon) => icon.src));
  const files = {};
  for (const address of named) files[address] = await hashed(address);
  return {
    worker: document.querySelector("script[data-service-worker]").dataset.serviceWorker,
    files,
    loaded: performance.getEntriesByType("resource").map((e) => new URL(e.name))
      .filter((u) => u.searchParams.has("v")).map((u) => u.pathname.slice(1) + "?v=" + u.searchParams.get("v")),
  };
})()"""

def what_the_page_has(engine):
    """Asked once the release's worker has taken over (see check_updates)."""
    return run_async(engine, WHAT_THE_PAGE_HAS)


STARTED = f"document.getElementById('{IDS['status']}').hidden && !!{QT_CANVAS}"
KEPT = "navigator.serviceWorker.ready.then(() => caches.keys())"


def worker_of(name):
    """Release name's worker, as its page names it."""
    return f"service-worker.js?v={name}"


def serving(name):
    """Whether the page's files come from release name's worker, active."""
    return (f"(c => !!c && c.state === 'activated' && c.scriptURL.endsWith('/{worker_of(name)}'))"
            "(navigator.serviceWorker.controller)")


def mixed_files(has, site):
    """What the page has that is not site's, as words; empty where all is."""
    faults = []
    name = release_of(site)
    if has["worker"] != worker_of(name):
        faults.append(f"the page of another release (its worker {has['worker']})")
    for address, (got, size) in has["files"].items():
        file, _, fingerprint = address.partition("?v=")
        expected = digest(site, file)
        if got != expected or not expected.startswith(fingerprint):
            faults.append(f"{address} not this release's ({size} bytes of {os.path.getsize(os.path.join(site, file))})")
    for address in has["loaded"]:
        file, _, fingerprint = address.partition("?v=")
        if file == "service-worker.js":
            continue  # the browser's own check for a new worker, listed by WebKitGTK
        if not digest(site, file).startswith(fingerprint):
            faults.append(f"loaded {address}, not this release's")
    return faults


def check_updates(engine, first_site, chain, work, servers=SERVERS, who="a returning visitor"):
    """For each server: a first visit to first_site, then each release of
    chain (release_chain's) put up in turn, each loaded once as a returning
    visitor would, every load checked for one release whole."""
    for number, (server_title, handler, same_times) in enumerate(servers):
        title = f"{who}, {server_title}"
        live = os.path.join(work, f"live-{number}")
        os.makedirs(live)
        when = os.stat(os.path.join(first_site, "index.html")).st_mtime if same_times else None
        put_up(first_site, live, when)
        server, origin = serve(live, handler)
        try:
            engine.open(origin + "/")
            check(wait_for(lambda: engine.run(STARTED)), f"{title}: a first visit starts")
            name = release_of(first_site)
            check(wait_for(lambda: run_async(engine, KEPT) == [f"telmaro-{name}"]),
                  f"{title}: the first release kept for offline use")
            for kind, site in chain:
                name = release_of(site)
                put_up(site, live, when)
                engine.open(origin + "/")
                started = wait_for(lambda: engine.run(STARTED))
                # Once the new release's worker has taken over the page (it
                # keeps its release alone once active): a fetch in flight as
                # it takes over is cut off, by Firefox and WebKitGTK alike.
                kept = lambda: run_async(engine, KEPT)
                taken_over = lambda: engine.run(serving(name))
                check(wait_for(lambda: kept() == [f"telmaro-{name}"] and taken_over()),
                      f"{title}: {kind} changed, only the new release kept ({kept()}), its worker serving the page "
                      f"({taken_over()})")
                faults = mixed_files(what_the_page_has(engine), site)
                check(started and not faults,
                      f"{title}: {kind} changed, the first load after is the new release whole "
                      f"({'started' if started else 'did not start'}; {'; '.join(faults) or 'nothing of another'})")
        finally:
            server.shutdown()
            server.server_close()
