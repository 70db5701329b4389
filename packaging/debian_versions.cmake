# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# The release files' notices: debian_versions(PACKAGE...) sets, for each
# installed Debian package, version_<its name as a C identifier> to its
# exact version, and source_<name> and source_version_<name> to its source
# package's name and version; qt_parts(FILE) writes the Qt's third-party parts;
# write_notices(FILE PART...) lays the texts out.
set(packaging_dir ${CMAKE_CURRENT_LIST_DIR})

function(debian_versions)
    foreach(package IN LISTS ARGN)
        execute_process(COMMAND dpkg-query -W "-f=\${Version} \${source:Package} \${source:Version}" ${package}
                        OUTPUT_VARIABLE versions RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "notices: cannot read the version of ${package}")
        endif()
        string(REPLACE " " ";" versions "${versions}")
        list(GET versions 0 version)
        list(GET versions 1 source)
        list(GET versions 2 source_version)
        string(MAKE_C_IDENTIFIER ${package} name)
        set(version_${name} ${version} PARENT_SCOPE)
        set(source_${name} ${source} PARENT_SCOPE)
        set(source_version_${name} ${source_version} PARENT_SCOPE)
    endforeach()
endfunction()

# qt_notice_versions(): sets what the notices say of the Qt they carry:
# QT_DEBIAN_VERSION (Debian's, exactly), QT_VERSION (6.8.2), QT_MINOR_VERSION
# (6.8) and DEBIAN_RELEASE (the machine's, "12" or "13", where that source
# is fetched).
function(qt_notice_versions)
    debian_versions(qt6-base-dev-tools)
    string(REGEX REPLACE "[^0-9.].*" "" qt ${version_qt6_base_dev_tools})
    string(REGEX MATCH "^[0-9]+[.][0-9]+" minor ${qt})
    file(STRINGS /etc/os-release release REGEX "^VERSION_ID=")
    string(REGEX REPLACE "^VERSION_ID=\"?([^\"]*)\"?$" "\\1" release "${release}")
    if(release STREQUAL "")
        message(FATAL_ERROR "notices: /etc/os-release names no release")
    endif()
    set(QT_DEBIAN_VERSION ${version_qt6_base_dev_tools} PARENT_SCOPE)
    set(QT_VERSION ${qt} PARENT_SCOPE)
    set(QT_MINOR_VERSION ${minor} PARENT_SCOPE)
    set(DEBIAN_RELEASE ${release} PARENT_SCOPE)
endfunction()

# write_notices(FILE PART...): FILE made of the parts' texts in order, each
# after a rule, as the release files' notices are laid out.
function(write_notices file)
    set(rule "\n\n==========================================================================\n\n")
    list(POP_FRONT ARGN first)
    file(READ ${first} text)
    foreach(part IN LISTS ARGN)
        file(READ ${part} body)
        string(APPEND text "${rule}${body}")
    endforeach()
    file(WRITE ${file} "${text}")
endfunction()

# qt_parts(FILE): FILE made of the third-party parts that the Qt in QT
# built into QT_FILES, their copyrights and licence texts, from the Qt's
# own records (packaging/qt_parts.py); the same as JSON in PARTS.
function(qt_parts file)
    execute_process(COMMAND ${PYTHON} -B ${packaging_dir}/qt_parts.py ${QT} ${file} ${PARTS} ${QT_FILES}
                    COMMAND_ERROR_IS_FATAL ANY)
endfunction()
