# velto_recursos_windows(TARGET VERSION): gives a Windows program the
# station's resource section (package/windows/veltoep.rc.in): its icon, made
# from the screen's icon pictures with icoutils' icotool, the version
# information and the manifest.
enable_language(RC)
function(velto_recursos_windows destino version)
    set(raiz ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/..)
    set(fuera ${CMAKE_CURRENT_BINARY_DIR}/recursos_${destino})
    find_program(VELTO_ICOTOOL icotool REQUIRED)
    set(pngs ${raiz}/src/gui/assets/screen/Icono16.png ${raiz}/src/gui/assets/screen/Icono32.png
        ${raiz}/src/gui/assets/screen/Icono48.png)
    add_custom_command(OUTPUT ${fuera}/veltoep.ico
        COMMAND ${VELTO_ICOTOOL} -c -o ${fuera}/veltoep.ico ${pngs}
        DEPENDS ${pngs} VERBATIM)
    string(REGEX MATCHALL "[0-9]+" partes "${version}.0.0.0")
    list(SUBLIST partes 0 4 partes)
    list(JOIN partes "," VELTO_RC_VERSION_COMAS)
    list(JOIN partes "." VELTO_RC_VERSION)
    set(VELTO_RC_ICONO ${fuera}/veltoep.ico)
    set(VELTO_RC_MANIFIESTO ${fuera}/veltoep.manifest)
    configure_file(${raiz}/package/windows/veltoep.manifest.in ${fuera}/veltoep.manifest @ONLY)
    configure_file(${raiz}/package/windows/veltoep.rc.in ${fuera}/veltoep.rc @ONLY)
    set_source_files_properties(${fuera}/veltoep.rc PROPERTIES
        OBJECT_DEPENDS "${fuera}/veltoep.ico;${fuera}/veltoep.manifest")
    target_sources(${destino} PRIVATE ${fuera}/veltoep.rc ${fuera}/veltoep.ico)
endfunction()
