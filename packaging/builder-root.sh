#!/usr/bin/env bash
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

cache=${TELMARO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/telmaro}
root="$cache/debian-13-root"
mkdir -p "$cache"

# Made once, by one run at a time; a run that finds it half made (an
# earlier one was stopped) makes it again.
exec 8>"$cache/debian-13-root.lock"
flock 8
if [ ! -e "$root/.complete" ]; then
    echo "The Debian 13 root: making it in $root (a few minutes, once)" >&2
    source "$(dirname "$(realpath "$0")")/root-mounts.sh"
    remove_root
    log="$cache/debian-13-root.log"
    debootstrap --variant=minbase "$release" "$root" ${TELMARO_MIRROR:+"$TELMARO_MIRROR"} >"$log" 2>&1 ||
        { tail -n 20 "$log" >&2; echo "debootstrap of Debian 13 failed: see $log" >&2; exit 1; }
    mirror=${TELMARO_MIRROR:-http://deb.debian.org/debian}
    rm -f "$root/etc/apt/sources.list"
    cat >"$root/etc/apt/sources.list.d/debian.sources" <<SOURCES
Types: deb
URIs: $mirror
Suites: $release $release-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: $release-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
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

# shellcheck disable=SC2016
exec unshare --mount --propagation private -- bash -c '
    set -e
    root=$1 repo=$2 dir=$3 count=$4
    shift 4
    settings=("${@:1:count}")
    shift "$count"
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    mkdir -p "$root$repo"
    mount --bind "$repo" "$root$repo"
    exec chroot "$root" env -i "${settings[@]}" sh -c "cd \"\$0\" && exec \"\$@\"" "$dir" "$@"
' builder-root "$root" "$repo" "$PWD" "${#settings[@]}" "${settings[@]}" "$@"
