#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# packaging/on-debian-13.sh COMMAND...: runs COMMAND on Debian 13, where the
# Windows and browser files are built: on this machine where it is Debian
# 13, in the builder root (packaging/root.sh builder) elsewhere.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/setup.sh"
on_debian_13 && exec "$@"
exec "$here/root.sh" builder "$@"
