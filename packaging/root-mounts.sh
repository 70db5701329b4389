# packaging/root-mounts.sh, sourced: taking down a root made for tests
# (./dev test-on, the arm64 package's root), the one in $root.

mounted() { grep -q " $root/" /proc/mounts; }
unmount_all() {
    # Innermost first; --lazy only where something still holds a mount, so
    # that the root is never left half mounted.
    { grep " $root/" /proc/mounts || true; } | awk '{ print $2 }' | sort -r | while read -r point; do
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
