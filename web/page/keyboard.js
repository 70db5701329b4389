// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The keyboard between the page and the form. Qt takes every press on the
// form for itself, which keeps the browser from moving its focus there:
// after a click outside the form, a click back into it would leave the
// keys with the page. The page gives the focus back to the element of
// Qt's that last held it (its canvas, or the text field through which Qt
// takes typing), tells the program which one that is, and hands Tab over
// between the form and the page's links.
import { events, properties, values } from "./page_contract.js";

const isTab = (event) => event.key === "Tab" || event.code === "Tab";
const plain = (event) => !event.ctrlKey && !event.altKey && !event.metaKey;

export function keepKeysWithForm({ screenElement, formFrame, afterForm, qt }) {
  let programFocus = null;
  const focused = () => {
    let element = document.activeElement;
    while (element && element.shadowRoot && element.shadowRoot.activeElement)
      element = element.shadowRoot.activeElement;
    return element;
  };
  // Where Qt takes the keys when none of its elements holds them: its
  // text field, else its canvas.
  const qtKeysElement = () => qt.textFields()[0] || qt.canvas();
  // The element of Qt's that last held the keys, or where it is gone (a
  // menu's, closed), the one through which Qt takes them.
  const focusProgram = () => {
    const target = programFocus && programFocus.isConnected ? programFocus : qtKeysElement();
    if (target) target.focus({ preventScroll: true });
  };
  // The program hears which of Qt's elements holds the keys.
  const holdKeys = (element) => {
    if (element === programFocus) return;
    programFocus = screenElement[properties.keysElement] = element;
    screenElement.dispatchEvent(new Event(events.keysMoved));
  };
  const tabIntoForm = (forward) =>
    screenElement.dispatchEvent(new CustomEvent(events.tabInto, { detail: forward ? values.forward : values.backward }));

  // Tab from outside the page (the browser's address bar, or round from
  // the last link) comes to Qt's canvas, where the keys would go to the
  // box that had them last, its caret where it was; the box the Tab comes
  // to has its text selected instead, as on the desktop. Engines tell of
  // such a Tab in one of two ways: the focus comes from outside the form
  // to another of Qt's elements than the one that last had the keys (a
  // window that is only activated again gives it back to that one), or
  // the Tab's release arrives with no press before it (an Alt+Tab or
  // Ctrl+Tab back to the page is no Tab into it).
  let pointerPressed = false;
  let tabPressed = false;
  for (const [kind, pressed] of [["pointerdown", true], ["pointerup", false], ["pointercancel", false]])
    document.addEventListener(kind, () => { pointerPressed = pressed; }, true);
  document.addEventListener("keydown", (event) => { if (isTab(event)) tabPressed = true; }, true);
  document.addEventListener("keyup", (event) => {
    if (!isTab(event)) return;
    const pressedOutside = !tabPressed;
    tabPressed = false;
    if (pressedOutside && qt.isQtElement(focused()) && plain(event)) tabIntoForm(!event.shiftKey);
  }, true);
  document.addEventListener("focusin", (event) => {
    const element = focused();
    // A screen reader's focus on one of the form's parts in the page (the
    // mirror, in the form's frame) passes the keys on to Qt from there: that
    // is the reader's box, not a Tab into the form.
    const fromOutside = !event.relatedTarget ||
      !(qt.isQtElement(event.relatedTarget) || formFrame.contains(event.relatedTarget));
    if (fromOutside && !pointerPressed && programFocus && qt.isQtElement(element) && element !== programFocus) {
      tabPressed = true;  // its release, where it comes, is this same Tab's
      setTimeout(() => tabIntoForm(true));  // once Qt has taken the focus in
    }
    if (qt.isQtElement(element)) holdKeys(element);
    formFrame.classList.toggle("focused", qt.isQtElement(element));
  });
  document.addEventListener("focusout", (event) => {
    if (!event.relatedTarget) formFrame.classList.remove("focused");
  });
  formFrame.addEventListener("pointerdown", () => {
    if (!qt.isQtElement(focused())) focusProgram();
  }, true);

  // Tab past the last angle box goes on to the page's links; Shift+Tab past
  // the first leaves the page (nothing of it comes before the form), and
  // Shift+Tab from the first link comes back into the last box.
  screenElement.addEventListener(events.tabPastEnd, (event) => {
    if (event.detail === values.forward) afterForm.focus();
    else if (focused()) focused().blur();
  });
  // (WebKitGTK names Shift+Tab's key "Unidentified": its code says Tab.)
  afterForm.addEventListener("keydown", (event) => {
    if (isTab(event) && event.shiftKey && plain(event) && programFocus) {
      event.preventDefault();
      focusProgram();
      tabIntoForm(false);
    }
  });

  return {
    // Once the program has started, the keys go to the form, unless Qt
    // gave them to one of its elements already (perhaps before the page
    // had the browser's focus to tell of it): to the text field through
    // which Qt takes them, else to Qt's canvas. (Qt 6.8's canvas is
    // editable; given the keys first, it moves a caret, which Orca 48
    // takes for the focus leaving the box.)
    giveKeysToForm() {
      if (qt.isQtElement(focused())) {
        holdKeys(focused());
      } else {
        const target = qtKeysElement();
        if (target) target.focus({ preventScroll: true });
      }
    },
  };
}
