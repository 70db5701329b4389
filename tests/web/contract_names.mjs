// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// node contract_names.mjs PAGE_CONTRACT_JS: the page's contract module
// gives every name it has, and a name it does not have (a typing slip,
// "ids.scren") is an error where it is read, not an undefined.
import assert from "node:assert/strict";
import { pathToFileURL } from "node:url";

const contract = await import(pathToFileURL(process.argv[2]));
assert.equal(contract.ids.screen, "screen");
assert.equal(contract.values.partIdPrefix, "telmaro-");
for (const [group, key] of [["ids", "scren"], ["marks", "firstframe"], ["values", "partidprefix"]])
  assert.throws(() => contract[group][key], new RegExp(`no ${group}\\.${key}`));
assert.throws(() => { contract.ids.screen = "other"; }, TypeError);
console.log("the contract's names: all there, a slip an error");
