// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Qt (6.4 to 6.8.2: QWasmScreen::devicePixelRatio) draws its canvas at the
// browser's devicePixelRatio times the page's scale (visualViewport.scale),
// but never above devicePixelRatio: zoomed in past 1 (a pinch), the
// picture is stretched. The page tells Qt the density the form is seen at
// instead, devicePixelRatio times a scale past 1, so that each canvas pixel
// is one of the screen's; bounded so that the canvas stays within
// CANVAS_PIXELS (a deep pinch is stretched beyond it). Qt reads the ratio
// anew each time the visual viewport is resized. A Qt that stops bounding
// it would take the scale twice: checked against Qt 6.8.2 (the site's), to
// be checked again with another.
const CANVAS_PIXELS = 4096 * 4096;
export function drawAtPageScale(screenElement) {
  const own = Object.getOwnPropertyDescriptor(window, "devicePixelRatio") ??
    Object.getOwnPropertyDescriptor(Window.prototype, "devicePixelRatio");
  if (!own || !own.get || !window.visualViewport) return;
  const browserRatio = () => own.get.call(window);
  Object.defineProperty(window, "devicePixelRatio", {
    configurable: true,
    enumerable: true,
    get() {
      const ratio = browserRatio();
      const scale = Math.max(1, window.visualViewport.scale);
      const area = Math.max(1, screenElement.clientWidth * screenElement.clientHeight);
      return Math.max(ratio, Math.min(ratio * scale, Math.sqrt(CANVAS_PIXELS / area)));
    },
  });
}
