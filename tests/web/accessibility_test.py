#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
"""accessibility_test.py SITE

The page as a screen reader gets it: Chromium's accessibility tree, read
over DevTools (Accessibility.getFullAXTree). The form is there once, as
three spin buttons with their values and range, two read-only readouts, and
an image with the picture's description; the element that holds the keys
points at the focused box. Where Qt takes the keys in a text field of its
own (Qt 6.5 on), that field and Qt's canvas say what the focused box says
as well, from the box's first change after the focus reached it. Checked
at start-up and after changes made both ways: real keys in the form (Up, Tab, Shift+Tab, typing, an arrow held),
and requests through the page's elements (a box focused there, a step as
Chromium's and Firefox's accessibility send one). In German too, where the
description is the program's German and the numbers are written as German
does.
"""
import sys
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from browser import CONTRACT, QT_CANVAS, PageTest, check, chromium, readouts, run, serve, wait_for, work_folder

# The mirror's id of a part: this, then its widget's object name.
PART = CONTRACT["values"]["partIdPrefix"]

SITE = sys.argv[1]
WORK = work_folder("accessibility-test-")

DESCRIPTION = {"en": "Angle A {}, angle B {}, angle C {}; the tip at X {}, Z {}",
               "de": "Winkel A {}, Winkel B {}, Winkel C {}; die Spitze bei X {}, Z {}"}
# The form's parts as they are named in every language.
BOXES = ("Angle A", "Angle B", "Angle C")




def has_qt_text_field(browser):
    return browser.execute_script("return document.querySelector('body > input') !== null")


def element_name(browser, node):
    return browser.execute_cdp_cmd("DOM.describeNode", {"backendNodeId": node["backendDOMNodeId"]})["node"]["nodeName"]


def form_tree(browser):
    """The form's parts in the tree: {name: node} for its spin buttons,
    text boxes and images, the roles of every part found (so that a part
    there twice shows), the name of the part that the focused element
    points at, and what Qt's own elements that stand for a box say, as
    (name, node)."""
    nodes = [n for n in browser.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"] if not n.get("ignored")]
    parts, roles, by_dom, stand_ins = {}, [], {}, []
    for node in nodes:
        role = node.get("role", {}).get("value")
        if role in ("spinbutton", "textbox", "image", "button"):
            name = node.get("name", {}).get("value", "")
            properties = {p["name"]: p["value"] for p in node.get("properties", [])}
            entry = {"role": role, "value": node.get("value", {}).get("value"),
                     "description": node.get("description", {}).get("value")}
            if role == "spinbutton":
                entry["range"] = (properties.get("valuemin", {}).get("value"), properties.get("valuemax", {}).get("value"))
            if role == "textbox":
                entry["readonly"] = properties.get("readonly", {}).get("value", False)
            if element_name(browser, node) in ("INPUT", "CANVAS"):
                stand_ins.append((name, entry))
                continue
            parts[name] = entry
            roles.append(f"{role} {name!r}")
            by_dom[node.get("backendDOMNodeId")] = name
    focused = None
    for node in nodes:
        properties = {p["name"]: p["value"] for p in node.get("properties", [])}
        if properties.get("focused", {}).get("value") and "activedescendant" in properties:
            related = properties["activedescendant"].get("relatedNodes") or [{}]
            focused = by_dom.get(related[0].get("backendDOMNodeId"))
    return parts, sorted(roles), focused, stand_ins


def expected_form(pose, language):
    x, z = (text.strip() for text in readouts(*pose))
    if language == "de":
        x, z = x.replace(".", ","), z.replace(".", ",")
    parts = {name: {"role": "spinbutton", "value": value, "range": (0, 180)} for name, value in zip(BOXES, pose)}
    parts["X"] = {"role": "textbox", "value": x, "readonly": True}
    parts["Z"] = {"role": "textbox", "value": z, "readonly": True}
    parts["Arm"] = {"role": "image", "description": DESCRIPTION[language].format(*pose, x, z)}
    return parts


def shown(parts):
    """Only what a part is expected to say, of each part."""
    return {name: {key: part[key] for key in ("role", "value", "range", "readonly", "description") if part.get(key) is not None}
            for name, part in parts.items()}


def expect_form(browser, pose, focus, language, what, changed=False, seconds=20):
    """Waits until the tree holds the form at pose, the focus on the box
    named focus, each part once; Qt's echoes of the focused part (none, or its text field
    and canvas) each saying a box as the form has it, and, where the
    focused box has changed since the focus reached it, that box."""
    want = expected_form(pose, language)
    want_roles = sorted(f"{p['role']} {name!r}" for name, p in want.items())
    deadline = time.monotonic() + seconds
    while True:
        parts, roles, focused, stand_ins = form_tree(browser)
        stand_ins_wanted = 2 if has_qt_text_field(browser) else 0
        got = shown({name: parts[name] for name in want if name in parts})
        said = [(name, shown({name: part})[name]) for name, part in stand_ins]
        stand_ins_right = (len(said) == stand_ins_wanted
                           and all(name in BOXES and part == shown(want)[name] and (not changed or name == focus)
                                   for name, part in said))
        if (got == shown(want) and roles == want_roles and focused == focus and stand_ins_right) \
                or time.monotonic() > deadline:
            break
        time.sleep(0.05)
    check(got == shown(want), f"{what}: the parts {got if got != shown(want) else 'as the form has them'}")
    check(roles == want_roles, f"{what}: each part once and nothing else of the form ({roles})")
    check(stand_ins_right, f"{what}: Qt's {stand_ins_wanted} elements that stand for a box say "
                           f"{'the focused box' if changed else 'a box'} as the form has it ({said})")
    if not check(focused == focus, f"{what}: the focus on {focus} ({focused})"):
        print("  the page's focus:", browser.execute_script(
            "let e = document.activeElement;"
            "while (e && e.shadowRoot && e.shadowRoot.activeElement) e = e.shadowRoot.activeElement;"
            "return e && e.outerHTML.slice(0, 300);"))


def keys(browser, *sequence):
    ActionChains(browser).send_keys(*sequence).perform()


def start(address, language):
    browser = chromium(WORK, "de-DE" if language == "de" else "en-US")
    browser.get(address)
    browser.execute_cdp_cmd("Accessibility.enable", {})
    return browser


def in_english(address):
    browser = start(address, "en")
    try:
        expect_form(browser, (144, 136, 130), "Angle A", "en", "at start-up")
        keys(browser, Keys.ARROW_UP)
        expect_form(browser, (145, 136, 130), "Angle A", "en", "Up in A", changed=True)
        keys(browser, Keys.TAB)
        expect_form(browser, (145, 136, 130), "Angle B", "en", "Tab")
        keys(browser, Keys.TAB)
        expect_form(browser, (145, 136, 130), "Angle C", "en", "Tab again")
        ActionChains(browser).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        expect_form(browser, (145, 136, 130), "Angle B", "en", "Shift+Tab")
        ActionChains(browser).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).send_keys("90").perform()
        expect_form(browser, (145, 90, 130), "Angle B", "en", "90 typed into B", changed=True)

        # A screen reader moves its focus to C: the form's focus follows, and
        # the keys stay with the program, for the next key to reach C.
        browser.execute_script("document.getElementById('" + PART + "SpinEdit3').focus()")
        expect_form(browser, (145, 90, 130), "Angle C", "en", "C focused through the page")
        check(browser.execute_script(f"return document.activeElement === {QT_CANVAS} || document.activeElement.tagName === 'INPUT'"),
              "the keys are back with the program")
        keys(browser, Keys.ARROW_DOWN)
        expect_form(browser, (145, 90, 129), "Angle C", "en", "Down after that", changed=True)

        # A screen reader's own step: Chromium's comes as an arrow key sent
        # to the part, Firefox's as the value set on it; the form clamps it.
        browser.execute_script("document.getElementById('" + PART + "SpinEdit1').dispatchEvent("
                               "new KeyboardEvent('keydown', {key: 'ArrowUp', code: 'ArrowUp', bubbles: true}))")
        expect_form(browser, (146, 90, 129), "Angle A", "en", "a step requested on A", changed=True)
        browser.execute_script("document.getElementById('" + PART + "SpinEdit2').setAttribute('aria-valuenow', '200')")
        expect_form(browser, (146, 180, 129), "Angle A", "en", "200 requested for B")
        a = 146
        if has_qt_text_field(browser):
            # Qt's text field, which says A now, is asked for 150 (Qt 6.5 on).
            browser.execute_script("document.querySelector('body > input').setAttribute('aria-valuenow', '150')")
            a = 150
            expect_form(browser, (a, 180, 129), "Angle A", "en", "150 requested on Qt's text field", changed=True)

        # An arrow held: thirty repeats, told at most about once a second
        # and once the repeats stop, not thirty times.
        browser.execute_script("""
            window.valueWrites = [];
            new MutationObserver(() => valueWrites.push(performance.now()))
                .observe(document.getElementById('""" + PART + """SpinEdit1'), {attributeFilter: ['aria-valuenow']});""")
        for repeat in (False,) + (True,) * 30:
            browser.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "rawKeyDown", "key": "ArrowDown", "code": "ArrowDown",
                                                               "windowsVirtualKeyCode": 40, "autoRepeat": repeat})
        browser.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", "key": "ArrowDown", "code": "ArrowDown",
                                                           "windowsVirtualKeyCode": 40})
        expect_form(browser, (a - 31, 180, 129), "Angle A", "en", "Down held for thirty repeats", changed=True)
        time.sleep(1.5)  # for a late write that should not come
        writes = browser.execute_script("return valueWrites")
        span = (writes[-1] - writes[0]) / 1000 if writes else 0
        check(1 <= len(writes) <= 3 + span, f"{len(writes)} changes told for 31 steps over {span:.1f} s")

        # A number typed and the box left at once, before the change is
        # told: the box keeps it.
        ActionChains(browser).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).send_keys("77", Keys.TAB).perform()
        expect_form(browser, (77, 180, 129), "Angle B", "en", "77 typed into A, and Tab at once")
    finally:
        browser.quit()


def reader_first(address):
    """A screen reader's first move in a page just loaded: to angle B, as
    a reader in browse mode focuses it (DevTools' DOM.focus, as the
    accessibility API does). The keys then go to B, every kind of them, and a
    paste, and each change is told on B."""
    browser = start(address, "en")
    try:
        expect_form(browser, (144, 136, 130), "Angle A", "en", "a reader's first move: at start-up")
        part = browser.execute_cdp_cmd("DOM.getDocument", {})["root"]["nodeId"]
        part = browser.execute_cdp_cmd("DOM.querySelector", {"nodeId": part, "selector": f"#{PART}SpinEdit2"})["nodeId"]
        browser.execute_cdp_cmd("DOM.focus", {"nodeId": part})
        expect_form(browser, (144, 136, 130), "Angle B", "en", "B focused by the reader")
        keys(browser, Keys.ARROW_UP)
        expect_form(browser, (144, 137, 130), "Angle B", "en", "then Up: B steps, not A", changed=True)
        keys(browser, Keys.ARROW_DOWN, Keys.ARROW_DOWN)
        expect_form(browser, (144, 135, 130), "Angle B", "en", "then Down twice", changed=True)
        keys(browser, Keys.END, Keys.BACKSPACE)
        expect_form(browser, (144, 13, 130), "Angle B", "en", "then Backspace at its end", changed=True)
        keys(browser, "4")
        expect_form(browser, (144, 134, 130), "Angle B", "en", "then a digit", changed=True)
        ActionChains(browser).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).perform()
        browser.execute_script("const data = new DataTransfer(); data.setData('text/plain', '42');"
                               "document.activeElement.dispatchEvent(new ClipboardEvent('paste',"
                               " {clipboardData: data, bubbles: true, cancelable: true}));")
        expect_form(browser, (144, 42, 130), "Angle B", "en", "then a paste over its text", changed=True)
    finally:
        browser.quit()


def in_german(address):
    browser = start(address, "de")
    try:
        expect_form(browser, (144, 136, 130), "Angle A", "de", "in German, at start-up")
        check(browser.execute_script("return document.getElementById('" + PART + "ArmPicture').lang") == "de",
              "the picture's words are marked German")
        keys(browser, Keys.ARROW_UP)
        expect_form(browser, (145, 136, 130), "Angle A", "de", "in German, Up in A", changed=True)
    finally:
        browser.quit()


def without_scripts(address):
    """With scripts switched off the page says one thing, to the eye and
    to a reader alike: what it needs."""
    browser = chromium(WORK, javascript=False)
    try:
        browser.get(address)
        browser.execute_cdp_cmd("Accessibility.enable", {})

        def said():
            nodes = browser.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
            return [n.get("name", {}).get("value", "") for n in nodes
                    if not n.get("ignored") and n.get("role", {}).get("value") == "StaticText"]
        telmaro = lambda: [t for t in said() if "TELMARO" in t]  # noqa: E731
        wait_for(lambda: telmaro())
        texts = telmaro()
        check(texts == ["TELMARO needs JavaScript and WebAssembly."],
              f"without scripts a reader hears one sentence of the page's ({texts})")
    finally:
        browser.quit()


def main():
    server, origin = serve(SITE)
    try:
        in_english(origin + "/")
        reader_first(origin + "/")
        in_german(origin + "/")
        without_scripts(origin + "/")
    finally:
        server.shutdown()


class TheTree(PageTest):
    def test_the_accessibility_tree(self):
        main()


if __name__ == "__main__":
    run()
