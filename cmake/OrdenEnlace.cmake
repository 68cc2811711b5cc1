# At start-up the dynamic loader looks every symbol of every library up in
# the program's libraries, in the order they were linked, until one has it;
# Debian's Qt binds all of its symbols at load. Most lookups end in Qt Gui
# and Core, the C++ and C libraries and SQLite (counted with
# LD_DEBUG=bindings), so a station program names those first: about 2.5 M
# fewer instructions before main. Other programs keep CMake's order.
# Sanitizer runtimes must come first themselves, so those builds are left
# alone.
function(velto_orden_enlace destino)
    if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR CMAKE_CXX_FLAGS MATCHES "-fsanitize")
        return()
    endif()
    foreach(nombre libstdc++.so.6 libc.so.6)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${nombre}
                        OUTPUT_VARIABLE ruta OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${ruta}")
            return()
        endif()
        list(APPEND sistema "${ruta}")
    endforeach()
    list(GET sistema 0 cxx)
    list(GET sistema 1 c)
    # Named with the linker's --as-needed off: each is linked anyway, and
    # here before the objects that use it.
    target_link_options(${destino} PRIVATE "LINKER:--push-state,--no-as-needed"
        $<TARGET_LINKER_FILE:Qt6::Gui> $<TARGET_LINKER_FILE:Qt6::Core> ${cxx} ${c}
        ${SQLite3_LIBRARY} $<TARGET_LINKER_FILE:Qt6::Widgets> $<TARGET_LINKER_FILE:Qt6::Sql>
        "LINKER:--pop-state")
endfunction()
