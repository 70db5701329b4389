# debian_versions(PACKAGE...): for each installed Debian package, sets
# version_<its name as a C identifier> to its exact version, for the
# notices that name where the shipped libraries came from.
function(debian_versions)
    foreach(package IN LISTS ARGN)
        execute_process(COMMAND dpkg-query -W -f=\${Version} ${package}
                        OUTPUT_VARIABLE version RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "notices: cannot read the version of ${package}")
        endif()
        string(MAKE_C_IDENTIFIER ${package} name)
        set(version_${name} ${version} PARENT_SCOPE)
    endforeach()
endfunction()

# debian_release(VAR): sets VAR to the machine's Debian release ("12",
# "13"), which the notices name as where the sources are fetched from.
function(debian_release var)
    file(STRINGS /etc/os-release id REGEX "^VERSION_ID=")
    string(REGEX REPLACE "^VERSION_ID=\"?([^\"]*)\"?$" "\\1" id "${id}")
    if(id STREQUAL "")
        message(FATAL_ERROR "notices: /etc/os-release names no release")
    endif()
    set(${var} ${id} PARENT_SCOPE)
endfunction()
