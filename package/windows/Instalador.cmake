# The Windows installer (CPack's NSIS generator, makensis from Debian's nsis):
# a 64-bit installer, silent with /S, of the program folder laid out by
# scripts/lib/windows-package.sh (VELTO_CARPETA_WINDOWS) and the launcher, into
# %ProgramFiles%\VeltoEP. It writes the shop's settings under
# HKLM\SOFTWARE\Dorvek\Velto\EP (64-bit view) only when a station has none
# in either view, starts the launcher at every logon (the Run key), and adds
# a Start menu entry. Its options /TIENDA= /SERVIDOR= /BASEDATOS=
# /CONTROLADOR= set up a station that has no settings yet. The uninstaller
# keeps the settings and the shop's Mensaje.txt unless given /BORRARAJUSTES.
set(VELTO_CARPETA_WINDOWS ${CMAKE_BINARY_DIR}/../veltoep CACHE PATH
    "The program folder laid out by scripts/lib/windows-package.sh")

# The launcher is plain C++, linked statically: it needs no DLL beside it.
add_executable(veltoep-lanzador WIN32 windows/lanzador.cpp ${PROJECT_SOURCE_DIR}/src/base/BitacoraWin.cpp)
target_link_libraries(veltoep-lanzador PRIVATE velto_options shell32 ole32)
target_link_options(veltoep-lanzador PRIVATE -municode -static)

install(TARGETS veltoep-lanzador RUNTIME DESTINATION .)
# The demo shop and the message stay out: the message is the shop's own.
install(DIRECTORY ${VELTO_CARPETA_WINDOWS}/ DESTINATION .
    PATTERN TiendaDemo.db EXCLUDE PATTERN Mensaje.txt EXCLUDE PATTERN registro EXCLUDE)

set(clave "SOFTWARE\\Dorvek\\Velto\\EP")
set(arranque "Software\\Microsoft\\Windows\\CurrentVersion\\Run")
set(mensaje ${CMAKE_CURRENT_SOURCE_DIR}/Mensaje.txt)
# NSIS code; \${...} are NSIS's own macros, not CMake's variables.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  SetRegView 64
  IfFileExists '$INSTDIR\\Mensaje.txt' +2 0
    File '${mensaje}'
  ClearErrors
  EnumRegKey $0 HKLM '${clave}' 0
  IfErrors 0 velto_hay_ajustes
  SetRegView 32
  ClearErrors
  EnumRegKey $0 HKLM '${clave}' 0
  SetRegView 64
  IfErrors 0 velto_hay_ajustes
    \${GetParameters} $R0
    !insertmacro VeltoOpcion '/TIENDA=' 'Nombre de la tienda' $1
    WriteRegStr HKLM '${clave}' 'Name' $1
    !insertmacro VeltoOpcion '/SERVIDOR=' 'servidor' $1
    WriteRegStr HKLM '${clave}\\Settings' 'Source' $1
    !insertmacro VeltoOpcion '/BASEDATOS=' 'VeltoEP' $1
    WriteRegStr HKLM '${clave}\\Settings' 'DataBase' $1
    !insertmacro VeltoOpcion '/CONTROLADOR=' 'SQL Server' $1
    WriteRegStr HKLM '${clave}\\Settings' 'Driver' $1
    WriteRegStr HKLM '${clave}\\Settings' 'Provider' 'SQLOLEDB.1'
    WriteRegStr HKLM '${clave}\\Settings' 'LoginTimeout' '15'
  velto_hay_ajustes:
  WriteRegStr HKLM '${arranque}' 'VeltoEP' '\"$INSTDIR\\veltoep-lanzador.exe\"'
")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  SetRegView 64
  nsExec::Exec 'taskkill /f /im veltoep-lanzador.exe'
  nsExec::Exec 'taskkill /f /im veltoep.exe'
  DeleteRegValue HKLM '${arranque}' 'VeltoEP'
  \${un.GetParameters} $R0
  ClearErrors
  \${un.GetOptions} $R0 '/BORRARAJUSTES' $R1
  IfErrors velto_conservar
    DeleteRegKey HKLM '${clave}'
    DeleteRegKey /ifempty HKLM 'SOFTWARE\\Dorvek\\Velto'
    SetRegView 32
    DeleteRegKey HKLM '${clave}'
    DeleteRegKey /ifempty HKLM 'SOFTWARE\\Dorvek\\Velto'
    SetRegView 64
    Delete '$INSTDIR\\Mensaje.txt'
  velto_conservar:
")
# Before the sections: a 64-bit installer, and the option reader.
set(CPACK_NSIS_DEFINES "
  Target amd64-unicode
  !include FileFunc.nsh
  !macro VeltoOpcion NOMBRE PREDETERMINADO SALIDA
    ClearErrors
    \${GetOptions} $R0 '\${NOMBRE}' \${SALIDA}
    IfErrors 0 +2
      StrCpy \${SALIDA} '\${PREDETERMINADO}'
  !macroend
")

# Values reach the NSIS script as written here.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME VeltoEP)
set(CPACK_PACKAGE_VENDOR Dorvek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME veltoep-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY VeltoEP)
# Its own key (Software\Dorvek\VeltoEP, and the uninstall entry), which the
# uninstaller removes: never the station's settings key.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY VeltoEP)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME VeltoEP)
set(CPACK_NSIS_DISPLAY_NAME VeltoEP)
set(CPACK_NSIS_MUI_ICON ${CMAKE_BINARY_DIR}/recursos_veltoep/veltoep.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_BINARY_DIR}/recursos_veltoep/veltoep.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME veltoep.exe)
set(CPACK_NSIS_MENU_LINKS veltoep.exe VeltoEP)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/instalador)
include(CPack)
