// The page's status line: what it says while the program loads, and why
// the program cannot start or has ended.

export function statusLine(element) {
  let ended = false;
  const say = (text) => {
    element.textContent = text;
    element.hidden = false;
  };
  return {
    say,
    // The start has failed, for the reason given.
    fail(text) {
      ended = true;
      say("TELMARO could not start: " + text);
    },
    // The program has ended after it started.
    endedByProgram() {
      ended = true;
      say("TELMARO has ended. Reload the page to start it again.");
    },
    ended: () => ended,
    hide() {
      element.hidden = true;
    },
  };
}
