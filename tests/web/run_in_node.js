// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// node --no-experimental-fetch run_in_node.js PROGRAM.js [ARGUMENTS...]
// Runs a test program built for the browser under node and ends with the
// status its main returned. Every such program is built as a module
// factory; nothing runs until the factory is called, so a runner that only
// loads the file would "pass" without running a single test. A program
// that ends any other way (an abort, an exception, or never returning)
// fails.
"use strict";
const path = require("path");

const [program, ...programArguments] = process.argv.slice(2);
if (!program) {
    console.error("usage: run_in_node.js PROGRAM.js [ARGUMENTS...]");
    process.exit(2);
}

let ended = false;
process.exitCode = 1;  // until main says otherwise
process.on("exit", () => {
    if (!ended) {
        console.error(`${program}: ended without its main returning`);
        process.exitCode = 1;
    }
});

const factory = require(path.resolve(program));
if (typeof factory !== "function") {
    console.error(`${program}: not built as a module factory (link it with -sMODULARIZE=1)`);
    process.exit(1);
}
factory({
    arguments: programArguments,
    thisProgram: path.basename(program, ".js"),
    // Emscripten 3.1.69 tells the end through onExit only; 3.1.6 through
    // both, and unwinds the program through quit.
    onExit: (status) => {
        ended = true;
        process.exitCode = status;
    },
    quit: (status, toThrow) => {
        ended = true;
        process.exitCode = status;
        throw toThrow;  // unwinds the program, as Emscripten's own quit does
    },
    onAbort: (what) => {
        ended = true;
        console.error(`${program}: aborted: ${what}`);
        process.exitCode = 134;
    },
}).catch((error) => {
    if (!ended || error?.name !== "ExitStatus") {
        ended = true;
        console.error(`${program}: ${error?.stack ?? error}`);
        process.exitCode = 1;
    }
});
