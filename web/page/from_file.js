// A page opened from a file on disk can neither run its modules nor fetch
// its program: it says how to serve it instead. (A classic script, which a
// browser still runs there, with no fingerprint, which it could not check.)
"use strict";
if (location.protocol === "file:") {
  const line = document.getElementById("status");
  line.textContent = "TELMARO has to come from a web server: it cannot start from a file on disk. In its folder, run " +
    "\u201cpython3 -m http.server\u201d and open http://localhost:8000/ in the browser.";
  line.hidden = false;
}
