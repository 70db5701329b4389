// Where Qt keeps its own elements in the page: the one place that knows
// (the program asks through the screen's qtPage, page_contract.json).
// Qt makes its canvas in a shadow root in the screen element. Qt's text
// fields, through which it takes typing, are children of the page's body;
// the page has no text field of its own.

export function qtPage(screenElement) {
  const root = () => {
    const host = screenElement.querySelector("#qt-shadow-container");
    return host ? host.shadowRoot : null;
  };
  const isTextField = (element) => Boolean(element) && element.tagName === "INPUT";
  return Object.freeze({
    root,
    canvas: () => root()?.querySelector("canvas") ?? null,
    textFields: () => [...document.querySelectorAll("body > input")],
    isTextField,
    // Qt 6.8's switch that turns on its own screen-reader support.
    screenReaderSwitches: () => [...(root()?.querySelectorAll(".qt-window-a11y-container > button") ?? [])],
    // Anything of Qt's: in the screen, in a shadow root there, or a text field.
    isQtElement: (element) => Boolean(element) &&
      (screenElement.contains(element) || element.getRootNode() !== document || isTextField(element)),
  });
}
