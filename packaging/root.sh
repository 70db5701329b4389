#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# packaging/root.sh: the one way the project makes, enters and takes down a
# Debian root (debootstrap --variant=minbase). Needs root, or sudo.
#
#   root.sh make DIR RELEASE [ARCH]  makes the root in DIR once: a run that
#                                    finds it half made makes it again
#   root.sh run DIR [--bind PATH]... [--setenv NAME=VALUE]... [--] COMMAND...
#                                    runs COMMAND in it, as root, in the
#                                    current folder's path, with a clean
#                                    environment
#   root.sh remove DIR               takes it down
#   root.sh builder [COMMAND...]     the Debian 13 root that builds the
#                                    Windows and browser files, kept in the
#                                    cache and made once: COMMAND runs there
#                                    with the repository at its own path and
#                                    the project's settings (TELMARO_*,
#                                    SOURCE_DATE_EPOCH, CI,
#                                    CTEST_PARALLEL_LEVEL) passed on
#
# Each run mounts /proc, the machine's /dev, a private /dev/shm and the
# binds in a mount namespace of its own, so that nothing it mounts outlives
# it (inside a chroot, where that cannot be, the root keeps them until it
# is removed). TELMARO_MIRROR names another Debian mirror than Debian's own.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/setup.sh"

if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null && [ -z "${TELMARO_SKIP_INSTALL:-}" ] && exec sudo --preserve-env "$0" "$@"
    echo "Making and entering a root needs root or sudo." >&2
    exit 2
fi

# mounts_under FOLDER: the mount points at and below FOLDER, innermost
# first, as /proc/mounts names them but unescaped (a space there is \040).
mounts_under() {
    awk -v under="$1" '{ point = $2; gsub(/\\040/, " ", point); gsub(/\\011/, "\t", point); gsub(/\\012/, "\n", point); gsub(/\\134/, "\\", point)
                        if (point == under || index(point, under "/") == 1) print point }' /proc/mounts | sort -r
}

# A root is only ever deleted with nothing mounted in it: a recursive
# delete through a bound /dev would reach the machine's own.
remove_tree() {
    local point
    mounts_under "$1" | while IFS= read -r point; do
        umount -R "$point" 2>/dev/null || umount -R -l "$point" 2>/dev/null || true
    done
    if [ -n "$(mounts_under "$1")" ]; then
        echo "Still mounted in $1; not removing it:" >&2
        mounts_under "$1" >&2
        return 1
    fi
    rm -rf --one-file-system "$1"
}

make_root() {
    local root=$1 release=$2 arch=${3:-}
    mkdir -p "$(dirname "$root")"
    exec 8>"$root.lock"
    flock 8
    if [ ! -e "$root/.complete" ]; then
        echo "A Debian $release${arch:+ $arch} root: making it in $root (a few minutes)" >&2
        command -v debootstrap >/dev/null || { echo "Making a root needs debootstrap." >&2; exit 2; }
        remove_tree "$root"
        debootstrap --variant=minbase ${arch:+--arch="$arch"} "$release" "$root" ${TELMARO_MIRROR:+"$TELMARO_MIRROR"} \
            >"$root.log" 2>&1 || { tail -n 20 "$root.log" >&2; echo "debootstrap failed: see $root.log" >&2; exit 1; }
        # Its apt sources as a fresh install has them, updates and security
        # fixes with it.
        rm -f "$root/etc/apt/sources.list"
        cat >"$root/etc/apt/sources.list.d/debian.sources" <<SOURCES
Types: deb
URIs: ${TELMARO_MIRROR:-http://deb.debian.org/debian}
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
    fi
    flock -u 8
}

# run_in DIR [--bind PATH]... [--setenv NAME=VALUE]... [--] COMMAND...
run_in() {
    local root=$1 binds=() settings=(PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8)
    shift
    while [ $# -gt 0 ]; do
        case $1 in
        --bind) binds+=("$(realpath "$2")"); shift 2 ;;
        --setenv) settings+=("$2"); shift 2 ;;
        --) shift; break ;;
        *) break ;;
        esac
    done
    [ $# -gt 0 ] || set -- bash
    [ -e "$root/.complete" ] || { echo "No root in $root: make it first." >&2; exit 2; }
    cmp -s /etc/resolv.conf "$root/etc/resolv.conf" || cp /etc/resolv.conf "$root/etc/resolv.conf"
    if unshare --mount --propagation private true 2>/dev/null; then
        exec unshare --mount --propagation private -- "$0" in-namespace "$root" "$PWD" \
            "${#binds[@]}" "${binds[@]}" "${#settings[@]}" "${settings[@]}" "$@"
    fi
    # Inside a chroot (a root whose / is no mount point) a namespace's
    # mounts cannot be made private: the root's are made once, for every
    # entry, and go when the root is removed. What an entry starts may
    # outlive it (a Wine server, for the next test to use).
    exec 7>"$root.mounts.lock"
    flock 7
    mount_into "$root" "${binds[@]}"
    flock -u 7
    exec 7>&-
    enter "$root" "$PWD" "$@"
}

# mount_into ROOT BIND...: the root's mounts that are not there yet.
mount_into() {
    local root=$1 bind
    shift
    if ! mountpoint -q "$root/proc"; then
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        mount --make-rslave "$root/dev"
        mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    fi
    for bind; do
        mountpoint -q "$root$bind" || { mkdir -p "$root$bind"; mount --rbind "$bind" "$root$bind"; }
    done
}

# enter ROOT DIR COMMAND...: COMMAND in ROOT, in DIR where it is there,
# with only the settings' environment.
enter() {
    local root=$1 dir=$2
    shift 2
    exec chroot "$root" env -i "${settings[@]}" sh -c 'cd "$0" 2>/dev/null || cd /; exec "$@"' "$dir" "$@"
}

case ${1:-} in
make) make_root "$2" "$3" "${4:-}" ;;
# A run's own mount namespace (see run_in): ROOT DIR COUNT BIND... COUNT SETTING... COMMAND...
in-namespace)
    root=$2 dir=$3 count=$4
    shift 4
    binds=("${@:1:count}")
    shift "$count"
    count=$1
    shift
    settings=("${@:1:count}")
    shift "$count"
    mount_into "$root" "${binds[@]}"
    enter "$root" "$dir" "$@"
    ;;
run) shift; run_in "$@" ;;
remove) remove_tree "$2" && rm -f "$2.lock" "$2.log" "$2.mounts.lock" ;;
builder)
    shift
    root=$(telmaro_cache)/debian-13-root
    make_root "$root" "$debian_13"
    [ $# -gt 0 ] || exit 0
    repo=$(realpath "$here/..")
    settings=(--setenv TELMARO_IN_BUILDER_ROOT=1)
    while IFS= read -r name; do
        settings+=(--setenv "$name=${!name}")
    done < <(compgen -e | grep -E '^(TELMARO_[A-Z0-9_]+|SOURCE_DATE_EPOCH|CI|CTEST_PARALLEL_LEVEL)$' | grep -vx TELMARO_CACHE || true)
    run_in "$root" --bind "$repo" "${settings[@]}" -- "$@"
    ;;
*)
    sed -n '4,20s/^# \{0,1\}//p' "$0" >&2
    exit 2
    ;;
esac
