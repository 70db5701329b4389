#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# packaging/builder-root.sh COMMAND...: runs COMMAND in the Debian 13 root
# that builds the Windows and browser releases on a machine of another
# Debian release, and makes that root first where the cache lacks it.
#
# Both releases are built from Debian 13's Qt source with Debian 13's
# mingw-w64 and emscripten, whatever the machine: one commit makes one
# Windows zip, one installer and one site. The root is kept in the cache
# (TELMARO_CACHE, else ~/.cache/telmaro) as debian-13-root, and the Qts
# built in it stay in its own cache (/root/.cache/telmaro inside), keyed
# by its packages' versions as on a Debian 13 machine. Remove the folder
# to take Debian 13's newest packages.
#
# COMMAND runs as root in a mount namespace of its own, so that nothing it
# mounts outlives it: /proc, the machine's /dev, a private /dev/shm, and
# the repository at the same path as outside, so that its build folders
# mean the same on both sides. Its environment is a clean one, with the
# project's own settings (TELMARO_*, SOURCE_DATE_EPOCH, CI,
# CTEST_PARALLEL_LEVEL) passed on.
#
# Needs root (or sudo) and debootstrap; TELMARO_MIRROR names another
# Debian mirror.
set -euo pipefail
repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel 2>/dev/null || realpath "$(dirname "$0")/..")
release=trixie

if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null && [ -z "${TELMARO_SKIP_INSTALL:-}" ]; then
        exec sudo --preserve-env "$0" "$@"
    fi
    echo "The Debian 13 root that builds the Windows and browser releases needs root or sudo." >&2
    exit 2
fi
command -v debootstrap >/dev/null || { echo "The Debian 13 root needs debootstrap (apt-get install debootstrap)." >&2; exit 2; }
command -v unshare >/dev/null || { echo "The Debian 13 root needs unshare (util-linux)." >&2; exit 2; }

source "$(dirname "$(realpath "$0")")/root-mounts.sh"
cache=${TELMARO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/telmaro}
root="$cache/debian-13-root"
mkdir -p "$cache"

# Made once, by one run at a time; a run that finds it half made (an
# earlier one was stopped) makes it again.
exec 8>"$cache/debian-13-root.lock"
flock 8
if [ ! -e "$root/.complete" ]; then
    echo "The Debian 13 root: making it in $root (a few minutes, once)" >&2
    remove_root
    log="$cache/debian-13-root.log"
    debootstrap --variant=minbase "$release" "$root" ${TELMARO_MIRROR:+"$TELMARO_MIRROR"} >"$log" 2>&1 ||
        { tail -n 20 "$log" >&2; echo "debootstrap of Debian 13 failed: see $log" >&2; exit 1; }
    write_sources "$release"
    touch "$root/.complete"
    echo "The Debian 13 root: made" >&2
fi
flock -u 8
cp /etc/resolv.conf "$root/etc/resolv.conf"

[ $# -gt 0 ] || exit 0
settings=(PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8)
while IFS= read -r name; do
    settings+=("$name=${!name}")
done < <(compgen -e | grep -E '^(TELMARO_[A-Z0-9_]+|SOURCE_DATE_EPOCH|CI|CTEST_PARALLEL_LEVEL)$' | grep -vx TELMARO_CACHE || true)
settings+=(TELMARO_IN_BUILDER_ROOT=1)

# The mounts that COMMAND has, under MOUNTED (the root itself, or a bind
# of it): run by the entry's own shell, before it changes root.
# shellcheck disable=SC2016
mount_all='
    mount -t proc proc "$mounted/proc"
    mount --rbind /dev "$mounted/dev"
    mount --make-rslave "$mounted/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$mounted/dev/shm"
    mkdir -p "$mounted$repo"
    mount --bind "$repo" "$mounted$repo"
'
in_root='exec chroot "$mounted" env -i "${settings[@]}" sh -c "cd \"\$0\" && exec \"\$@\"" "$dir" "$@"'
arguments=("$root" "$repo" "$PWD" "${#settings[@]}" "${settings[@]}" "$@")
take_arguments='mounted=$1 repo=$2 dir=$3 count=$4; shift 4; settings=("${@:1:count}"); shift "$count"'

if unshare --mount --propagation private true 2>/dev/null; then
    exec unshare --mount --propagation private -- bash -c "set -e; $take_arguments
$mount_all
$in_root" builder-root "${arguments[@]}"
fi
# Inside a chroot (a root whose / is no mount point) a new namespace's
# mounts cannot be made private: they are made here, on a private bind of
# the root that this entry alone uses, and taken down when COMMAND ends.
entry=$(mktemp -d "$cache/debian-13-root-entry.XXXXXX")
take_down() {
    mounts_under "$entry" | while IFS= read -r point; do
        umount "$point" 2>/dev/null || umount -l "$point"
    done
    rmdir "$entry"
}
trap take_down EXIT
mount --bind "$root" "$entry"
mount --make-private "$entry"
arguments[0]=$entry
bash -c "set -e; $take_arguments
$mount_all
${in_root#exec }" builder-root "${arguments[@]}"
