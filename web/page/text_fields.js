// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Qt's text fields, through which it takes typing: numbers only (a phone
// shows its number keys), and reached through the form, not by Tab on
// their own.

export function dressQtTextFields(qt) {
  new MutationObserver((changes) => {
    for (const change of changes)
      for (const node of change.addedNodes)
        if (qt.isTextField(node)) {
          node.inputMode = "numeric";
          node.tabIndex = -1;
        }
  }).observe(document.body, { childList: true });
}
