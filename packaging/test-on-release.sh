#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# packaging/test-on-release.sh RELEASE [COMMAND...]: runs the README's test
# command (or COMMAND, ./dev package say) in a fresh root of another Debian
# release (bookworm, trixie, …), as a new user's clean clone there would:
# the repository's committed tree is cloned into the root and
# `CI=true bash .ci/run` runs inside. Needs root and debootstrap; the root
# takes some gigabytes.
#
# TELMARO_ROOTS   where the root is made (default /var/tmp/telmaro-roots)
# TELMARO_MIRROR  the Debian mirror (default: Debian's own)
# TELMARO_KEEP_ROOT=1  leaves the root in place afterwards, for a look
#                 inside (packaging/root.sh run ROOT)
set -euo pipefail
release=${1:?usage: ./dev test-on RELEASE [COMMAND...] (for example trixie)}
shift
command=("$@")
[ ${#command[@]} -gt 0 ] || command=(bash .ci/run)
case $release in
*/* | .* | "") echo "Not a release name: $release" >&2; exit 2 ;;
esac
here=$(dirname "$(realpath "$0")")
repo=$(git -C "$here/.." rev-parse --show-toplevel)
root=${TELMARO_ROOTS:-/var/tmp/telmaro-roots}/$release
roots() { "$here/root.sh" "$@"; }

roots remove "$root"
trap '[ -n "${TELMARO_KEEP_ROOT:-}" ] || roots remove "$root"' EXIT
echo "== A fresh $release root in $root"
roots make "$root" "$release"
# git comes from the release itself; the clone is of what is committed.
roots run "$root" --setenv DEBIAN_FRONTEND=noninteractive -- sh -c \
    'apt-get update -qq && apt-get install -y -qq --no-install-recommends git ca-certificates sudo >/dev/null'
git clone -q "$repo" "$root/src"

echo "== ${command[*]} on $release"
start=$(date +%s)
status=0
roots run "$root" --setenv CI=true -- sh -c 'cd /src && exec "$@"' - "${command[@]}" || status=$?
echo "== $release: ${command[*]} ended with status $status after $(( ($(date +%s) - start) / 60 )) min"
exit $status
