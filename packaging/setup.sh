# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# packaging/setup.sh, sourced: what the project's scripts take from the
# machine. The Debian packages each part needs (each list once: a part's
# tests need its build's list and its own), how they are installed, the
# cache, and Debian 13's name.

debian_13=trixie
# on_debian_13: whether this machine is Debian 13.
on_debian_13() {
    grep -qx "VERSION_CODENAME=$debian_13" /etc/os-release 2>/dev/null
}

# The program, as ./dev run builds it.
packages_run=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-translations-l10n qt6-qpa-plugins
              qt6-wayland libgl-dev libxcb1-dev librsvg2-bin fonts-dejavu-core fonts-liberation2)
# Its tests: the desktops, readers and tools they drive.
packages_test=(libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils openbox xfwm4 xfconf clang libclang-rt-dev
               desktop-file-utils appstream dpkg-dev file lintian man-db weston dbus-daemon dbus-bin at-spi2-core
               python3-pyatspi orca x11-xkb-utils xkb-data sway grim wtype debhelper build-essential diffoscope-minimal git
               procps unzip brotli piuparts debootstrap reuse python3-jsonschema python3)
# The Debian package.
packages_release=(dpkg-dev file)
# The arm64 build, with Debian's own arm64 Qt beside the machine's
# (multiarch), and qemu-user to run what it builds.
packages_arm64=(crossbuild-essential-arm64 qemu-user-static qt6-base-dev:arm64 libgl-dev:arm64 libxcb1-dev:arm64)
packages_arm64_test=(qt6-qpa-plugins:arm64 qt6-wayland:arm64 libqt6test6:arm64 libgtest-dev:arm64)
# Debian 13's parts: Windows with mingw-w64, the site with emscripten
# (fontTools to cut the faces, Chromium for the pictures of its first
# frame), each from a Qt built from Debian's source.
packages_windows=(g++-mingw-w64-x86-64-posix nsis icoutils dpkg-dev zip)
packages_windows_test=(googletest wine wine64 imagemagick xclip unzip)
packages_web=(emscripten fonts-liberation2 fonts-dejavu-core python3-fonttools chromium chromium-driver python3-selenium
              zip brotli dpkg-dev)
packages_web_test=(googletest firefox-esr python3-websocket webkit2gtk-driver xclip imagemagick)
# What those parts' tests need in the Debian 13 root beyond them: the
# desktop they start, and git for the native tools' build.
packages_cross_test=(libgtest-dev xvfb xauth xdotool x11-utils openbox dbus-daemon dbus-bin at-spi2-core python3-pyatspi
                     orca x11-xkb-utils xkb-data git procps)
# Making and entering that root, on any other release.
packages_root=(debootstrap util-linux)

# debian_13_packages test|package PART...: sets packages_debian_13 to what
# building (and for "test", testing) those of Debian 13's parts takes there.
debian_13_packages() {
    local mode=$1 part list
    shift
    packages_debian_13=("${packages_run[@]}")
    [ "$mode" = test ] && packages_debian_13+=("${packages_cross_test[@]}")
    for part in "$@"; do
        list="packages_$part[@]"
        packages_debian_13+=("${!list}")
        if [ "$mode" = test ]; then
            list="packages_${part}_test[@]"
            packages_debian_13+=("${!list}")
        fi
    done
}

# telmaro_cache: the folder that keeps the Qts and the Debian 13 root.
telmaro_cache() {
    echo "${TELMARO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/telmaro}"
}

# as_root COMMAND...: as root, or through sudo; fails where neither can.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null && [ -z "${TELMARO_SKIP_INSTALL:-}" ]; then
        sudo "$@"
    else
        return 1
    fi
}

# install_missing PACKAGE...: those not installed, with apt. Without root
# or sudo, or with TELMARO_SKIP_INSTALL set, names them and goes on: CMake
# then says what is really missing.
install_missing() {
    command -v dpkg-query >/dev/null || { echo "No Debian package tools here; the build needs the equivalents of: $*" >&2; return 0; }
    # A name without an architecture means the machine's own or "all".
    local missing=() native package
    native=$(dpkg --print-architecture)
    for package in "$@"; do
        case $package in
        *:*) dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed ;;
        *) dpkg-query -W -f='${Architecture} ${db:Status-Status}\n' "$package" 2>/dev/null | grep -qxE "($native|all) installed" ;;
        esac || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ -n "${TELMARO_SKIP_INSTALL:-}" ] || { [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; }; then
        echo "Not installing (needs root or sudo, and TELMARO_SKIP_INSTALL unset); missing: ${missing[*]}" >&2
        return 0
    fi
    echo "Installing: ${missing[*]}"
    # One install at a time: Debian 13's parts install theirs side by side.
    # The builder root is kept whole, so its downloads are not.
    as_root flock /var/lib/dpkg/telmaro-install.lock sh -c '
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" &&
        if [ -n "${TELMARO_IN_BUILDER_ROOT:-}" ]; then apt-get clean; fi' apt "${missing[@]}"
}
