# A build for the browser, made on Debian: its test programs run under node
# (tests/web/run_in_node.js, which ends with main's status), each one a
# module factory like the Qt programs, and with room to grow its memory.
find_program(NODE node REQUIRED)
# emcc's JavaScript optimiser needs Debian's node modules, which a node
# that is not Debian's does not look in: given to every link, so that a
# plain "cmake --build" finds them too.
if(IS_DIRECTORY /usr/share/nodejs/acorn)
    set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${NODE} --no-experimental-fetch ${PROJECT_SOURCE_DIR}/tests/web/run_in_node.js)
# Every program is a module factory under one name, which the page and the
# test runners call (Qt names each after its target, and only those made
# by qt_add_executable).
add_link_options("SHELL:-s MODULARIZE=1" "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s EXPORT_NAME=createQtAppInstance")
# Qt Core calls JavaScript through Emscripten's C++ bindings, which Qt links
# only into what qt_add_executable makes, which the test programs are not.
link_libraries(embind)
# Qt's widget tests need a page: they run in Chromium, in a window on an X
# server of their own.
set(TELMARO_BROWSER_RUNNER ${PROJECT_SOURCE_DIR}/tests/app/with_x_server.sh
    /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/web/run_in_browser.py)
# Qt reads the compiler's version through EMSDK whenever it sets up a
# program; packaging/web/build-qt.sh keeps that folder inside the Qt, so
# that a build reconfigured without the variable still finds it.
if(NOT DEFINED ENV{EMSDK} AND EXISTS ${QT6_INSTALL_PREFIX}/emsdk/.emscripten)
    set(ENV{EMSDK} ${QT6_INSTALL_PREFIX}/emsdk)
endif()
