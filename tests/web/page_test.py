#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""page_test.py SITE NATIVE_TOOLS

The real page, as a visitor gets it: the site folder served over HTTP and
opened in Chromium as a visitor starts it. Checks the start-up pose pixel for pixel
against the program's own drawing code (NATIVE_TOOLS/screenshot_check),
then a typed angle, the Up key, an arrow clicked and held, a refused
letter, a paste, the page's title and icon, a German browser's notation,
a dense screen and a change of density, phones' and tablets' touch
screens, a browser without WebGL or acceleration and the page opened from a file. The site is served by its own server (web/serve.py), so that the
program arrives in its compressed copy. The places to point at come from
the form (NATIVE_TOOLS/form_point).
"""
import base64
import os
import shutil
import struct
import sys
import time
import zlib

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

from browser import (IDS, QT_CANVAS, PageTest, Poses, StallingFiles, check, chromium as start_chromium, grant_clipboard,
                     native_tool, run, serve, status_saying, wait_for, work_folder)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "web"))
from pose_pictures import CATCH_FIRST_FRAME  # noqa: E402  the program's first frame, read as the pictures are made

SITE, TOOLS = sys.argv[1], sys.argv[2]
WORK = work_folder("page-test-")
POSES = Poses(TOOLS, WORK, "page_test")


def chromium(language, scale=1, size=(900, 700), acceleration=True, webgl=True):
    return start_chromium(WORK, language, scale, size, acceleration=acceleration, webgl=webgl)


def tool(*arguments):
    return native_tool(TOOLS, *arguments)


def point(browser, kind, n):
    x, y = map(int, tool("form_point", kind, n)[1].split())
    origin = browser.execute_script(f"const r = document.getElementById('{IDS['screen']}').getBoundingClientRect(); return [r.left, r.top];")
    return origin[0] + x, origin[1] + y


def press_at(browser, kind, n, hold=0.0):
    x, y = point(browser, kind, n)
    actions = ActionBuilder(browser)
    actions.pointer_action.move_to_location(int(x), int(y)).pointer_down()
    actions.perform()
    time.sleep(hold)  # a hold is the user's own duration, not a wait for the program
    actions = ActionBuilder(browser)
    actions.pointer_action.pointer_up()
    actions.perform()


def select_all_and_type(browser, text):
    ActionChains(browser).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).send_keys(text).perform()


# A phone's browser: Chromium on Android, as a touch screen of the size.
PHONE_AGENT = ("Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
               "Chrome/156.0.0.0 Mobile Safari/537.36")


def turned_and_pinched(address):
    """A phone page loaded upright, then turned on its side, then pinched
    past 1: after each, one canvas pixel to each screen pixel (the form's
    CSS width times the page's scale times three), the whole form still
    laid out at its size."""
    phone = start_chromium(WORK, "en-US", mobile={
        "deviceMetrics": {"width": 412, "height": 915, "pixelRatio": 3, "touch": True, "mobile": True},
        "userAgent": PHONE_AGENT})
    measure = (f"const c = {QT_CANVAS}; return c && [c.width, visualViewport.scale, "
               f"document.getElementById('{IDS['form']}').getBoundingClientRect().width];")

    def sharp(what):
        def drawn():
            found = phone.execute_script(measure)
            return found if found and found[2] == 625 and abs(found[0] - 625 * found[1] * 3) <= 2 else None
        found = wait_for(drawn, 20)
        check(bool(found), f"{what}: one canvas pixel to each screen pixel ({phone.execute_script(measure)}: "
                           "canvas pixels across, page scale, form width)")
        return found
    try:
        phone.get(address)
        sharp("a phone page upright")
        phone.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 915, "height": 412, "deviceScaleFactor": 3, "mobile": True,
            "screenOrientation": {"type": "landscapePrimary", "angle": 90}})
        turned = sharp("the phone turned on its side")
        check(bool(turned) and turned[1] == 1, f"turned, the page at its own scale ({turned and turned[1]})")
        # A pinch, as the browser's page scale takes it.
        phone.execute_cdp_cmd("Emulation.setPageScaleFactor", {"pageScaleFactor": 1.6})
        wait_for(lambda: phone.execute_script("return visualViewport.scale") > 1, 10)
        pinched = sharp("pinched")
        check(bool(pinched) and pinched[1] > 1.2, f"the pinch zoomed in ({pinched and pinched[1]})")
    finally:
        phone.quit()


def touch_screen(address, size):
    """A touch screen of size CSS pixels at three device pixels to each: the
    whole form in view and drawn at the screen's density, a tap on an arrow
    stepping once, a held arrow repeating, and a tap into a box bringing up
    a number keyboard whose keys type there. What it did is read from the
    form drawn at one device pixel to each, afterwards."""
    name = f"{size[0]}x{size[1]}"
    phone = start_chromium(WORK, "en-US", mobile={
        "deviceMetrics": {"width": size[0], "height": size[1], "pixelRatio": 3, "touch": True, "mobile": True},
        "userAgent": PHONE_AGENT})
    try:
        phone.get(address)
        measure = (f"const c = {QT_CANVAS}, r = document.getElementById('{IDS['form']}').getBoundingClientRect();"
                   "return c && [r.left, r.top, r.right, c.width, visualViewport.width, visualViewport.scale];")
        deadline = time.monotonic() + 20
        while not (phone.execute_script(measure) or [0] * 4)[3] and time.monotonic() < deadline:
            time.sleep(0.05)
        left, top, right, pixels, seen, scale = phone.execute_script(measure)
        check(right <= seen, f"{name}: the whole form is in view ({right:.0f} of {seen:.0f} CSS pixels, at {scale:.2f})")
        # One canvas pixel to each of the screen's: the form's width in CSS
        # pixels, times the page's scale, times three.
        check(abs(pixels - 625 * scale * 3) <= 1, f"{name}: the form is drawn at the screen's density ({pixels} pixels across)")
        screen_origin = phone.execute_script(f"const r = document.getElementById('{IDS['screen']}').getBoundingClientRect(); return [r.left, r.top];")

        def touch(kind, n, hold=0.0):
            x, y = map(int, tool("form_point", kind, n)[1].split())
            # Touch points are in the visual viewport's pixels.
            at = {"x": (screen_origin[0] + x), "y": (screen_origin[1] + y)}
            phone.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [at]})
            began = time.monotonic()
            time.sleep(hold)  # the user's own duration
            phone.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
            return time.monotonic() - began  # as long as the page had it held, near enough

        def key(name, code):
            for kind in ("rawKeyDown", "keyUp"):
                phone.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": kind, "key": name, "code": name,
                                                                 "windowsVirtualKeyCode": code})

        tapped = touch("up", 1)
        touch("up", 2, hold=1.5)
        touch("box", 3)
        field = phone.execute_script("const e = document.activeElement; return e && [e.tagName, e.inputMode];")
        check(field == ["INPUT", "numeric"], f"{name}: a tap into a box brings up a number keyboard ({field})")
        key("End", 35)
        for _ in range(3):
            key("Backspace", 8)
        for digit in "45":  # a phone's keyboard types one character at a time
            phone.execute_cdp_cmd("Input.insertText", {"text": digit})
        time.sleep(0.5)  # for a repeat or a key that should not come
        phone.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                              {"width": 900, "height": 700, "deviceScaleFactor": 1, "mobile": False})
        phone.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        # Once the density has changed, the resize a browser sends with it.
        deadline = time.monotonic() + 20
        while phone.execute_script("return devicePixelRatio") != 1 and time.monotonic() < deadline:
            time.sleep(0.05)
        phone.execute_script("dispatchEvent(new Event('resize'))")
        path = os.path.join(WORK, "touched.png")
        deadline = time.monotonic() + 20
        # A spin box's arrow repeats once held for half a second. A machine
        # so busy that the tap's end came that late has held it: then A may
        # have stepped more than once, and only that it stepped is checked.
        held = tapped >= 0.4
        steps = range(1, 9) if held else [1]
        reached = None
        while reached is None and time.monotonic() < deadline:
            phone.save_screenshot(path)
            reached = next(((144 + a, b) for a in steps for b in range(137, 181)
                            if tool("screenshot_check", path, 144 + a, b, 45)[0] == 0), None)
        tap = f"a tap held {tapped:.2f} s by a busy machine" if held else "a tap"
        check(reached is not None and reached[1] >= 140,
              f"{name}: {tap} on A's up arrow stepped it (to {reached and reached[0]}), "
              f"B's held arrow repeated (to {reached and reached[1]}), 45 was typed into C")
        if reached is None:
            shutil.copy(path, os.path.join(os.getcwd(), f"page_test-touch-{name}-failed.png"))
    finally:
        phone.quit()


def picture(name):
    """The site's picture NAME as (width, height, its RGB bytes), from the
    PNG that the build writes (8-bit RGB, each row unfiltered)."""
    with open(os.path.join(SITE, name), "rb") as file:
        data = file.read()
    at, chunks = 8, {}
    while at < len(data):
        length = struct.unpack(">I", data[at:at + 4])[0]
        kind = data[at + 4:at + 8]
        chunks[kind] = chunks.get(kind, b"") + data[at + 8:at + 8 + length]
        at += 12 + length
    width, height = struct.unpack(">II", chunks[b"IHDR"][:8])
    rows = zlib.decompress(chunks[b"IDAT"])
    stride = width * 3 + 1
    if any(rows[y * stride] != 0 for y in range(height)):
        raise AssertionError(f"{name}: filtered rows, which the build does not write")
    return width, height, b"".join(rows[y * stride + 1:(y + 1) * stride] for y in range(height))


def first_frame_is_the_picture(address, language, scale, name):
    """The live program's first frame, pixel for pixel, is the picture the
    page showed until then."""
    browser = chromium(language, scale)
    try:
        browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": CATCH_FIRST_FRAME})
        browser.get(address)
        background = f"return getComputedStyle(document.getElementById('{IDS['form']}')).backgroundImage"
        shown = browser.execute_script(background)
        check(name in shown, f"{language} at {scale}x: the page shows {name} until the program runs ({shown[:120]})")
        frame = wait_for(lambda: browser.execute_script("return window.telmaroPose || null"), 60)
        if not check(frame and "rgba" in frame, f"{language} at {scale}x: the program's first frame read ({frame and frame.get('error')})"):
            return
        width, height, rgb = picture(name)
        rgba = base64.b64decode(frame["rgba"])
        live = bytearray(width * height * 3)
        for channel in range(3):
            live[channel::3] = rgba[channel::4]
        same = (frame["width"], frame["height"]) == (width, height) and bytes(live) == rgb
        where = None if same else next((i // 3 for i in range(min(len(live), len(rgb))) if live[i] != rgb[i]), None)
        check(same, f"{language} at {scale}x: the first frame ({frame['width']} x {frame['height']}) is {name} "
                    f"({width} x {height}) pixel for pixel"
                    + ("" if where is None else f" (first differs at {where % width}, {where // width})"))
        check(browser.execute_script(background) == "none", f"{language} at {scale}x: the picture gone under the live form")
    finally:
        browser.quit()


def loading(address):
    """While the program comes: the picture, the bar, a download that stops
    told as such, a key before the start answered with a word, and the
    page laid out the same once the program runs."""
    StallingFiles.resume.clear()
    server, origin = serve(SITE, StallingFiles)
    browser = chromium("en-US")
    form_box = f"(() => {{ const r = document.getElementById('{IDS['form']}').getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; }})()"
    words = f"document.querySelector('#{IDS['loading']} [role=status]').textContent"
    try:
        browser.get(origin + "/")
        before = browser.execute_script(f"return {form_box}")
        fetched = browser.execute_script(
            "return performance.getEntriesByType('resource').map(e => new URL(e.name).pathname).filter(p => p.includes('pose-'))")
        check(fetched == ["/pose-point-1.png"], f"only the picture for this screen and notation is fetched ({fetched})")
        came = wait_for(lambda: browser.execute_script(f"return document.querySelector('#{IDS['loading']} progress').value"), 20)
        check(bool(came) and 0 < came < 100, f"the bar tells how much of the program has come ({came} %)")
        stalled = wait_for(lambda: "the server has stopped answering" in browser.execute_script(f"return {words}"), 10)
        check(stalled, f"a download that stops is told within seconds ({browser.execute_script(f'return {words}')!r})")
        ActionChains(browser).send_keys("5").perform()
        check(wait_for(lambda: "still loading" in browser.execute_script(f"return {words}"), 5),
              f"a key before the start gets a word ({browser.execute_script(f'return {words}')!r})")
        StallingFiles.resume.set()
        started = wait_for(lambda: browser.execute_script(
            f"return document.documentElement.classList.contains('started') && !!{QT_CANVAS}"), 60)
        check(started, "the program starts once the rest has come")
        after = browser.execute_script(f"return {form_box}")
        check(before == after, f"the form stays where the picture was ({before} then {after})")
        check(browser.execute_script(f"return getComputedStyle(document.getElementById('{IDS['loading']}')).visibility")
              == "hidden", "the download line goes once the program runs")
    finally:
        StallingFiles.resume.set()
        browser.quit()
        server.shutdown()


def main():
    server, origin = serve(SITE)
    loading(origin + "/")
    first_frame_is_the_picture(origin + "/", "en-US", 1, "pose-point-1.png")
    first_frame_is_the_picture(origin + "/", "de-DE", 2, "pose-comma-2.png")
    first_frame_is_the_picture(origin + "/", "fr-FR", 3, "pose-comma-3.png")
    address = origin + "/"
    browser = chromium("en-US")
    try:
        grant_clipboard(browser, origin)
        browser.get(address)
        check(browser.title == "TELMARO", f"the page's title is TELMARO ({browser.title!r})")
        icons = browser.execute_script("return [...document.querySelectorAll('link[rel~=icon]')].map(l => l.href)")
        check(any(icon.split("?")[0].endswith("/icon.svg") for icon in icons), "the page names the program's icon")
        if POSES.expect(browser, (144, 136, 130), "the start-up pose"):
            # The program came in its compressed copy, and that copy is the
            # program: it has drawn its pose.
            sizes = browser.execute_script(
                "const e = performance.getEntriesByType('resource').find(r => new URL(r.name).pathname.endsWith('/telmaro.wasm'));"
                "return e ? [e.encodedBodySize, e.decodedBodySize] : null;")
            check(sizes is not None and 0 < sizes[0] < sizes[1] / 2,
                  f"the program travels compressed ({sizes and sizes[0]} of {sizes and sizes[1]} bytes)")
            size = browser.execute_script(f"const r = document.getElementById('{IDS['screen']}').getBoundingClientRect(); return [r.width, r.height];")
            check(size == [625, 443], f"the form at its own size ({size})")

            press_at(browser, "box", 1)
            select_all_and_type(browser, "90")
            POSES.expect(browser, (90, 136, 130), "angle A typed as 90")

            press_at(browser, "box", 2)
            ActionChains(browser).send_keys(Keys.UP).perform()
            POSES.expect(browser, (90, 137, 130), "the Up key in angle B")

            press_at(browser, "up", 3)
            POSES.expect(browser, (90, 137, 131), "a click on angle C's up arrow")

            press_at(browser, "box", 1)
            ActionChains(browser).send_keys("x").perform()
            POSES.expect(browser, (90, 137, 131), "a refused letter in angle A")

            browser.execute_script("return navigator.clipboard.writeText('45')")
            press_at(browser, "box", 1)
            ActionChains(browser).key_down(Keys.CONTROL).send_keys("a").send_keys("v").key_up(Keys.CONTROL).perform()
            POSES.expect(browser, (45, 137, 131), "45 pasted into angle A")

            # Held for 1.5 s from 131, the arrow repeats; released, it stops.
            press_at(browser, "up", 3, hold=1.5)
            path = os.path.join(WORK, "held.png")
            browser.save_screenshot(path)
            reached = next((c for c in range(132, 181) if tool("screenshot_check", path, 45, 137, c)[0] == 0), None)
            check(reached is not None and reached >= 136, f"holding angle C's up arrow repeats (reached {reached})")
            if reached is not None:
                time.sleep(0.5)  # time for a repeat that should not come
                POSES.expect(browser, (45, 137, reached), "the repeat stops on release", seconds=1)
    finally:
        browser.quit()

    # A German browser: the same pose, the readouts in its notation.
    english_browser = chromium("en-US")
    german_browser = chromium("de-DE")
    try:
        english_browser.get(address)
        german_browser.get(address)
        if POSES.expect(english_browser, (144, 136, 130), "the start-up pose in English") and \
                POSES.expect(german_browser, (144, 136, 130), "the start-up pose in German"):
            language = german_browser.execute_script("return navigator.language")
            check(language.startswith("de"), f"the browser's language is German ({language})")
            # The same form, pose and focus: only the readouts' separator differs.
            english = english_browser.find_element("id", IDS["screen"]).screenshot_as_png
            german = german_browser.find_element("id", IDS["screen"]).screenshot_as_png
            check(english != german, "the German readouts differ from the English ones (78,22 for 78.22)")
    finally:
        english_browser.quit()
        german_browser.quit()

    # A dense screen in a window smaller than the form: the form keeps its
    # size (the page scrolls), drawn with two device pixels to each pixel.
    dense = chromium("en-US", scale=2, size=(600, 400))
    try:
        dense.get(address)
        measure = (f"const c = {QT_CANVAS}, r = document.getElementById('{IDS['screen']}').getBoundingClientRect();"
                   "return c ? [r.width, r.height, c.width, c.height] : [r.width, r.height, 0, 0];")
        deadline = time.monotonic() + 20
        while dense.execute_script(measure)[2] != 1250 and time.monotonic() < deadline:
            time.sleep(0.05)
        size = dense.execute_script(measure)
        check(size == [625, 443, 1250, 886], f"on a dense screen the form keeps its size, drawn at twice the pixels ({size})")
    finally:
        dense.quit()

    # The density changes (a zoom, another screen): the whole form is drawn
    # again at the new one, not only what changes next.
    zoomed = chromium("en-US")
    try:
        zoomed.get(address)
        POSES.expect(zoomed, (144, 136, 130), "the start-up pose before the density changes")
        for ratio in (2, 1):
            zoomed.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": 900, "height": 700, "deviceScaleFactor": ratio, "mobile": False})
            deadline = time.monotonic() + 20
            while zoomed.execute_script("return devicePixelRatio") != ratio and time.monotonic() < deadline:
                time.sleep(0.05)
            zoomed.execute_script("dispatchEvent(new Event('resize'))")  # as a browser's zoom sends with it
            if ratio == 2:
                deadline = time.monotonic() + 20
                while zoomed.execute_script(f"const c = {QT_CANVAS}; return c ? c.width : 0") != 1250 and time.monotonic() < deadline:
                    time.sleep(0.05)
                # A change painted at the new density, then back to the first.
                ActionChains(zoomed).send_keys(Keys.UP).perform()
                time.sleep(0.3)  # time to paint it there; sooner, the check is weaker, never wrong
        POSES.expect(zoomed, (145, 136, 130), "the form drawn whole again after a change of density and back")
        # And the screen reader's parts are still where the boxes are drawn.
        parts = zoomed.execute_script(
            "return [...document.querySelectorAll('#form-parts [role=spinbutton]')].map(e => { const r = e.getBoundingClientRect();"
            " return [r.left, r.top, r.right, r.bottom]; })")
        inside = [len(parts) == 3 and parts[n - 1][0] <= x <= parts[n - 1][2] and parts[n - 1][1] <= y <= parts[n - 1][3]
                  for n, (x, y) in ((n, point(zoomed, "box", n)) for n in (1, 2, 3))]
        check(all(inside), f"after the change of density the angle boxes' parts lie over the boxes ({parts})")
    finally:
        zoomed.quit()

    # The form needs a 2D canvas and nothing more: it comes up with
    # hardware acceleration switched off and with WebGL switched off.
    for acceleration, webgl, what in ((False, True, "with acceleration off"), (True, False, "with WebGL off")):
        plain = chromium("en-US", acceleration=acceleration, webgl=webgl)
        try:
            plain.get(address)
            POSES.expect(plain, (144, 136, 130), f"the start-up pose {what}")
            press_at(plain, "box", 1)
            ActionChains(plain).send_keys(Keys.UP).perform()
            POSES.expect(plain, (145, 136, 130), f"the Up key in angle A {what}")
        finally:
            plain.quit()

    for size in ((390, 844), (820, 1180)):
        touch_screen(address, size)
    turned_and_pinched(address)

    # Opened from the disk, the page says it must be served, and how.
    from_disk = chromium("en-US")
    try:
        from_disk.get("file://" + os.path.join(os.path.abspath(SITE), "index.html"))
        said = status_saying(from_disk, ["web server", "python3 -m http.server"])
        check(said is not None, f"opened from a file, the page says how to serve it ({said!r})")
    finally:
        from_disk.quit()
        server.shutdown()


class ThePage(PageTest):
    def test_the_page(self):
        main()


if __name__ == "__main__":
    run()
