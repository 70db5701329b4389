#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""app_test.py SITE NATIVE_TOOLS

The site as an installed web app, in Chromium, served by the
site's own server under its strict security policy: nothing refused by
the policy, the app installable, started offline after one visit; new
releases put up over the one a visitor has, each kind of file in turn,
behind three kinds of server, each taken whole on the first load after
(tests/web/releases.py), in a tab and in the app's own window; a page of
one release over files of another is never started on the mix, and a
host's mistakes are told as what they are. Before all that, a visitor of
the last release published before every file carried a fingerprint (its
worker and its cache, tests/web/published) gets this release whole on the
first or second load, and that release's cache goes. The pose is checked pixel for pixel
(NATIVE_TOOLS/screenshot_check).
"""
import json
import os
import re
import shutil
import sys

from browser import (ChromiumTab, PageTest, Poses, QuietFiles, check, chromium, run, serve, status_saying, stop,
                     wait_for, work_folder)
from releases import (KEPT, SERVERS, STARTED, check_updates, mixed_files, next_release, put_up, release_chain, release_of,
                      run_async, what_the_page_has)

SITE, TOOLS = sys.argv[1], sys.argv[2]
WORK = work_folder("app-test-")
POSES = Poses(TOOLS, WORK, "app_test")
START = (144, 136, 130)
PUBLISHED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "published")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "web"))
from assemble_site import fingerprints  # noqa: E402


def published_site(folder):
    """That release's page and worker over this release's other files, its
    worker keeping what it kept (the page, the program, the manifest, an
    icon, the notices, by their plain names) in its cache."""
    shutil.copytree(SITE, folder)
    for name in ("index.html", "page.js"):
        shutil.copy(os.path.join(PUBLISHED, name), os.path.join(folder, name))
    kept = ["index.html", "page.js", "telmaro.js", "telmaro.wasm", "manifest.webmanifest", "icon-192.png", "NOTICES.txt"]
    files = []
    for name in kept:
        with open(os.path.join(folder, name), "rb") as file:
            files.append([name, fingerprints(file.read())[1]])
    with open(os.path.join(PUBLISHED, "service-worker.js"), encoding="utf-8") as file:
        worker = file.read().replace("const release = null;",
                                     "const release = " + json.dumps({"name": "published", "files": files}) + ";", 1)
    with open(os.path.join(folder, "service-worker.js"), "w", encoding="utf-8") as file:
        file.write(worker)
    for name in os.listdir(folder):  # no compressed copy of the old page or worker left to be sent for them
        if name.rsplit(".", 1)[-1] in ("br", "gz") and name.rsplit(".", 1)[0] in ("index.html", "page.js", "service-worker.js"):
            os.remove(os.path.join(folder, name))
    return folder


def visitor_of_the_published_site(browser, engine, live, address):
    kept = lambda: run_async(engine, KEPT)  # noqa: E731
    put_up(published_site(os.path.join(WORK, "published")), live)
    browser.get(address)
    check(wait_for(lambda: kept() == ["telmaro-published"]), f"the published release is kept by its worker ({kept()})")
    put_up(SITE, live)
    faults = []
    for load in ("first", "second"):
        browser.get(address) if load == "first" else browser.refresh()
        if not wait_for(lambda: browser.execute_script(f"return {STARTED}"), 60):
            faults = [f"the page did not start on the {load} load"]
            continue
        faults = mixed_files(what_the_page_has(engine), SITE)
        if not faults:
            break
    check(not faults, f"a visitor of the published release gets this one whole by the {load} load "
                      f"({'; '.join(faults) or 'all of it'})")
    first = release_of(SITE)
    check(wait_for(lambda: kept() == [f"telmaro-{first}"]), f"and the published release's cache goes ({kept()})")


def refused(browser):
    """What the browser said of the site's policy since the last call."""
    return [entry["message"] for entry in browser.get_log("browser")
            if re.search(r"Refused to|violates|Content.Security.Policy", entry["message"])]


class WasmAsBytes(QuietFiles):
    """A host that sends .wasm files as plain bytes (a common setting)."""
    extensions_map = {**QuietFiles.extensions_map, ".wasm": "application/octet-stream"}


def status_after_fresh_load(browser, *words):
    """The page's status line once it holds all of words, after a load with
    no worker and nothing kept, in the app's caches or the browser's (a
    first visit); or None."""
    browser.execute_cdp_cmd("Network.clearBrowserCache", {})
    browser.execute_async_script(
        "const done = arguments[0]; navigator.serviceWorker.getRegistrations()"
        ".then(all => Promise.all(all.map(r => r.unregister()))).then(() => caches.keys())"
        ".then(keys => Promise.all(keys.map(k => caches.delete(k)))).then(done, done);")
    browser.refresh()
    return status_saying(browser, words, 30)


def main():
    live = os.path.join(WORK, "live")  # the folder the server serves, swapped as a host would
    shutil.copytree(SITE, live)
    server, origin = serve(live)
    address = origin + "/"
    port = server.server_address[1]
    browser = chromium(WORK, logs=True)
    engine = ChromiumTab(browser)
    try:
        visitor_of_the_published_site(browser, engine, live, address)
        # From here on, as a first visitor: no worker, no cache.
        browser.quit()
        browser = chromium(WORK, logs=True)
        engine = ChromiumTab(browser)
        browser.get(address)
        POSES.expect(browser, START, "a first visit: the start-up pose")
        check(not refused(browser), "nothing refused under the site's policy")
        errors = browser.execute_cdp_cmd("Page.getInstallabilityErrors", {}).get("installabilityErrors")
        check(errors == [], f"the app can be installed ({errors})")
        manifest = browser.execute_cdp_cmd("Page.getAppManifest", {})
        check(not manifest.get("errors"), f"its manifest is read without errors ({manifest.get('errors')})")

        first = release_of(SITE)
        kept = lambda: run_async(engine, KEPT)  # noqa: E731
        check(wait_for(lambda: kept() == [f"telmaro-{first}"]), f"after one visit the release is kept for offline use ({kept()})")

        # The server gone: the page starts all the same, on the first release whole.
        stop(server)
        browser.refresh()
        POSES.expect(browser, START, "offline: the start-up pose")
        faults = mixed_files(what_the_page_has(engine), SITE)
        check(not faults, f"offline, every file of the first release ({'; '.join(faults) or 'all of it'})")
        server, _ = serve(live, port=port)

        # New releases over the one the visitor has, each kind of file in
        # turn, behind three kinds of server; then the installed app, as
        # its own window starts it.
        chain = release_chain(SITE, os.path.join(WORK, "releases"))
        check_updates(engine, SITE, chain, WORK)
        check(not refused(browser), "nothing refused under the site's policy, in all that")
        POSES.expect(browser, START, "the last release: the start-up pose")
        app = chromium(WORK, app="about:blank")
        try:
            check_updates(ChromiumTab(app), SITE, chain, os.path.join(WORK, "app"),
                          servers=SERVERS[:1], who="the app in its own window")
        finally:
            app.quit()

        # The page of a second release over the program of the first (a
        # host half way through putting it up): never started on the mix.
        put_up(next_release(SITE, "telmaro.wasm", 2, WORK), live)
        browser.get(address)
        for name in ("telmaro.wasm", "telmaro.wasm.br", "telmaro.wasm.gz"):
            shutil.copy(os.path.join(SITE, name), os.path.join(live, name))
        said = status_after_fresh_load(browser, "two releases")
        check(bool(said), f"a page over another release's program says so and does not start ({said!r})")

        # A host's mistakes, each told as what it is: the program missing,
        # and the program sent with a type that browsers do not run.
        for name in ("telmaro.wasm", "telmaro.wasm.br", "telmaro.wasm.gz"):
            os.remove(os.path.join(live, name))
        said = status_after_fresh_load(browser, "telmaro.wasm is not on the server (404)")
        check(bool(said), f"a site without its program says the file is missing ({said!r})")
        stop(server)
        server, _ = serve(SITE, WasmAsBytes, port=port)
        said = status_after_fresh_load(browser, '"application/octet-stream"', "application/wasm")
        check(bool(said), f"a server that sends the program with another type is told so ({said!r})")
    finally:
        browser.quit()
        stop(server)


class TheApp(PageTest):
    def test_the_app(self):
        main()


if __name__ == "__main__":
    run()
