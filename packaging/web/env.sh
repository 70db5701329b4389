# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# source packaging/web/env.sh QT_WEB: the environment that Debian's
# emscripten and a Qt for the browser made by build-qt.sh need.
# Qt finds the compiler through EMSDK; emcc's JavaScript tools need
# Debian's node modules where the machine's node is not Debian's. EM_CACHE
# stays unset: Debian's prebuilt system libraries are in emscripten's own
# frozen cache.
export EMSDK="$1/emsdk"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
unset EM_CACHE
