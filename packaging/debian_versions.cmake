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
