#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# against_x87.sh X87_MODEL_RECORDS COMMAND...: the model as COMMAND (this
# build's model_records, under its emulator where it has one) computes it,
# every pose from 0 to 180, row by row against the Linux x87 build's: the
# same readout texts and the same five pixel points everywhere.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1" --write-rows >"$work/rows"
shift
# By a name relative to the folder, which the program reads the same way
# natively, under qemu-user, node or Wine.
cd "$work"
"$@" --check-rows rows
