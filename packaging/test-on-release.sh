#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# packaging/test-on-release.sh RELEASE [COMMAND...]: runs the README's test
# command (or COMMAND, ./dev package say) in a fresh root of another Debian
# release (bookworm, trixie, …), as a new user's clean clone there would:
# debootstrap makes the root, it gets what a booted machine has mounted
# (/proc, /dev, a tmpfs on /dev/shm), the repository's committed tree is
# cloned into it, and `CI=true bash .ci/run` runs inside. Needs root and
# debootstrap; the root takes some gigabytes.
#
# TELMARO_ROOTS   where the root is made (default /var/tmp/telmaro-roots)
# TELMARO_MIRROR  the Debian mirror (default: debootstrap's own)
# TELMARO_KEEP_ROOT=1  leaves the root in place afterwards, unmounted, for a
#                 look inside (chroot ROOT bash)
set -euo pipefail
release=${1:?usage: ./dev test-on RELEASE [COMMAND...] (for example trixie)}
shift
command=("$@")
[ ${#command[@]} -gt 0 ] || command=(bash .ci/run)
case $release in
*/* | .* | "") echo "Not a release name: $release" >&2; exit 2 ;;
esac
if [ "$(id -u)" -ne 0 ]; then
    echo "Making and entering a root needs root: run it as root or with sudo." >&2
    exit 2
fi
command -v debootstrap >/dev/null || { echo "Needs debootstrap (apt-get install debootstrap)." >&2; exit 2; }
repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)

roots=${TELMARO_ROOTS:-/var/tmp/telmaro-roots}
root="$roots/$release"
mkdir -p "$roots"

source "$(dirname "$(realpath "$0")")/root-mounts.sh"
cleanup() {
    unmount_all
    [ -n "${TELMARO_KEEP_ROOT:-}" ] || remove_root
}

[ -e "$root" ] && remove_root
trap cleanup EXIT

echo "== A fresh $release root in $root"
debootstrap --variant=minbase "$release" "$root" ${TELMARO_MIRROR:+"$TELMARO_MIRROR"} >"$roots/$release-debootstrap.log" 2>&1 ||
    { tail -20 "$roots/$release-debootstrap.log" >&2; exit 1; }
cp /etc/resolv.conf "$root/etc/resolv.conf"
write_sources "$release"
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
mount -t tmpfs tmpfs "$root/dev/shm"

# git comes from the release itself; the clone is of what is committed.
chroot "$root" env DEBIAN_FRONTEND=noninteractive sh -c 'apt-get update -qq && apt-get install -y -qq --no-install-recommends git ca-certificates sudo >/dev/null'
git clone -q "$repo" "$root/src"

echo "== ${command[*]} on $release"
start=$(date +%s)
status=0
chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 CI=true \
    sh -c 'cd /src && exec "$@"' - "${command[@]}" || status=$?
echo "== $release: ${command[*]} ended with status $status after $(( ($(date +%s) - start) / 60 )) min"
exit $status
