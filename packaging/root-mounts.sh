# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# packaging/root-mounts.sh, sourced: for the roots that ./dev makes (the
# test command's on another release, the arm64 package's, the Debian 13
# root that builds Windows and the browser), the one in $root.

# write_sources RELEASE: the root's apt sources as a fresh install of
# RELEASE has them, its updates and security fixes with it (TELMARO_MIRROR
# names another mirror than Debian's own).
write_sources() {
    local mirror=${TELMARO_MIRROR:-http://deb.debian.org/debian}
    rm -f "$root/etc/apt/sources.list"
    cat >"$root/etc/apt/sources.list.d/debian.sources" <<SOURCES
Types: deb
URIs: $mirror
Suites: $1 $1-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: $1-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
}

# mounts_under FOLDER: the mount points at and below FOLDER, innermost
# first, as /proc/mounts names them but unescaped (a space there is \040:
# a tree in "second builder/").
mounts_under() {
    awk -v under="$1" '{ point = $2; gsub(/\\040/, " ", point); gsub(/\\011/, "\t", point); gsub(/\\012/, "\n", point); gsub(/\\134/, "\\", point)
                        if (point == under || index(point, under "/") == 1) print point }' /proc/mounts | sort -r
}
mounted() { [ -n "$(mounts_under "$root")" ]; }
unmount_all() {
    # Innermost first; --lazy only where something still holds a mount, so
    # that the root is never left half mounted.
    mounts_under "$root" | while IFS= read -r point; do
        umount -R "$point" 2>/dev/null || umount -R -l "$point" 2>/dev/null || true
    done
}
# Removing a root is only ever done with nothing mounted in it: a
# recursive delete through a bound /dev would reach the machine's own.
remove_root() {
    unmount_all
    if mounted; then
        echo "Still mounted in $root; not removing it:" >&2
        grep " $root/" /proc/mounts >&2
        return 1
    fi
    rm -rf --one-file-system "$root"
}
