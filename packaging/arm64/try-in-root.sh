#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# packaging/arm64/try-in-root.sh DEB REAL_PROGRAM_TEST
# The arm64 package as a Raspberry Pi user meets it: a fresh arm64 Debian 12
# root (run under qemu-user through binfmt_misc), the package installed
# there with apt, its dependencies from Debian; the program it installs
# started on this machine's X server and driven there by REAL_PROGRAM_TEST
# (the amd64 tst_real_program: the start-up pose pixel for pixel, typing,
# pastes, the arrows, a clean end); then purged, leaving none of its files.
# Needs root, debootstrap and qemu-aarch64 registered with binfmt_misc
# (./dev test-arm64 does that).
set -euo pipefail
deb=$(realpath "$1")
real_program_test=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
[ -e /proc/sys/fs/binfmt_misc/qemu-aarch64 ] || { echo "qemu-aarch64 is not registered with binfmt_misc." >&2; exit 2; }
root=$(mktemp -d /var/tmp/telmaro-arm64-root.XXXXXX)
roots() { "$here/../root.sh" "$@"; }
trap 'roots remove "$root"' EXIT
in_root() { roots run "$root" --setenv DEBIAN_FRONTEND=noninteractive -- "$@"; }

echo "== a fresh arm64 bookworm root"
roots make "$root" bookworm arm64

echo "== apt install $(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root apt-get update -qq
in_root apt-get install -y -qq "/tmp/$(basename "$deb")" >/dev/null
in_root dpkg -L telmaro | sort >"$root/tmp/installed"

echo "== the installed program, driven on this machine's X server"
cat >"$root.program" <<SCRIPT
#!/bin/sh
exec "$here/../root.sh" run "$root" --bind /tmp/.X11-unix --setenv DISPLAY="\$DISPLAY" -- /usr/bin/telmaro "\$@"
SCRIPT
chmod +x "$root.program"
trap 'rm -f "$root.program"; roots remove "$root"' EXIT
TELMARO_PROGRAM="$root.program" "$here/../../tests/app/with_x_server.sh" "$real_program_test"

echo "== apt purge telmaro"
in_root apt-get purge -y -qq telmaro >/dev/null
left=$(while read -r path; do [ -f "$root$path" ] && echo "$path"; done <"$root/tmp/installed" || true)
[ -z "$left" ] || { echo "FAIL: purging left $left"; exit 1; }
in_root dpkg-query -W telmaro 2>/dev/null && { echo "FAIL: telmaro is still known to dpkg"; exit 1; }
echo "arm64 package: installed with apt, ran in its start-up pose and as driven, purged clean"
