# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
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
# Qt's own pictures and faces that the form never shows, left out of every
# program (each resource is linked in by an object of its own): the
# platform's fall-back faces, DejaVu Sans and Sans Mono, a megabyte on the
# wire (the program brings the faces it draws with, cut down to what its
# users type: window/CMakeLists.txt); the styles' icons for docks, title
# bars and file dialogs; and the message box's. Named by their resources,
# not by Qt's numbering of them.
set(qt_resources_left_out wasmfonts qstyle qstyle1 qstyle_fusion qmessagebox)
set(left_out)
foreach(module IN ITEMS QWasmIntegrationPlugin Widgets)
    foreach(index RANGE 1 9)
        set(resource Qt6::${module}_resources_${index})
        if(NOT TARGET ${resource})
            continue()
        endif()
        get_target_property(configurations ${resource} IMPORTED_CONFIGURATIONS)
        foreach(configuration IN LISTS configurations)
            get_target_property(objects ${resource} IMPORTED_OBJECTS_${configuration})
            foreach(name IN LISTS qt_resources_left_out)
                if(objects MATCHES "/qrc_${name}_init\\.cpp\\.o$")
                    set_target_properties(${resource} PROPERTIES IMPORTED_OBJECTS_${configuration} "")
                    list(APPEND left_out ${name})
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()
# (A Qt without message boxes has no icons for them; the faces are the
# megabyte, and a Qt that brings them some other way is told here.)
if(NOT wasmfonts IN_LIST left_out)
    message(FATAL_ERROR "This Qt has no resource wasmfonts to leave out: see packaging/web/web.cmake")
endif()
