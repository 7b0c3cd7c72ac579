# The programs as Windows runs them: version information in the files' properties, and, for the
# desktop program, the Qt and MinGW runtime DLLs, plugins and translation beside it.
#
# The programs without Qt carry the whole C++ runtime inside the .exe (nothing beside them). The
# programs with Qt share Qt's own DLLs of the runtime (libstdc++, libgcc, winpthread), so that the
# process has one C++ runtime; quenvara_programa_qt() marks them.
#
# Built for Windows, the build's bin/ folder is a folder that runs: the programs, Listas.lst and
# what quenvara_implanta_qt() copies there. `cmake --install` puts the same, less what only the
# tests use, into the folder the installer and the portable .zip are made from.

if(MINGW)
    add_link_options("$<$<NOT:$<BOOL:$<TARGET_PROPERTY:QUENVARA_RUNTIME_DLL>>>:-static>")
endif()

set(QUENVARA_EMPRESA "Quenvara")

# The version resource (Explorer's "Detalhes" page) and the manifest of a Windows program.
#   quenvara_recursos_windows(<target> <description, cp1252 octal escapes allowed>)
function(quenvara_recursos_windows alvo descricao)
    if(NOT WIN32)
        return()
    endif()
    set(QUENVARA_DESCRICAO "${descricao}")
    set(QUENVARA_NOME_ARQUIVO "${alvo}.exe")
    set(QUENVARA_NOME_INTERNO "${alvo}")
    set(QUENVARA_MANIFESTO "${PROJECT_SOURCE_DIR}/cmake/windows/quenvara.manifest")
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/versao.rc.in
                   ${CMAKE_CURRENT_BINARY_DIR}/${alvo}-versao.rc @ONLY)
    target_sources(${alvo} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${alvo}-versao.rc)
    set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${alvo}-versao.rc APPEND PROPERTY
                 OBJECT_DEPENDS ${QUENVARA_MANIFESTO})
endfunction()

# A program that links Qt: on Windows it uses the runtime DLLs, and the DLLs it needs are
# copied beside it in bin/.
function(quenvara_programa_qt alvo)
    if(NOT MINGW)
        return()
    endif()
    set_target_properties(${alvo} PROPERTIES QUENVARA_RUNTIME_DLL ON)
    add_dependencies(${alvo} implantacao_qt)
endfunction()

# Copies into bin/ the Qt and MinGW DLLs, the plugins and Qt's Brazilian Portuguese
# translation, and installs them (less the offscreen platform, which only the tests use).
function(quenvara_implanta_qt)
    if(NOT MINGW)
        return()
    endif()
    set(bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

    # The MinGW runtime DLLs of the compiler that built Qt and the programs.
    set(runtime)
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                        OUTPUT_VARIABLE caminho OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${caminho}" OR NOT EXISTS "${caminho}")
            message(FATAL_ERROR "MinGW runtime DLL not found: ${dll}")
        endif()
        list(APPEND runtime ${caminho})
    endforeach()

    # Qt's translations are the same files on every system: Debian's, or QUENVARA_TRADUCOES_QT.
    find_file(QUENVARA_TRADUCAO_QT qtbase_pt_BR.qm
              PATHS ${QUENVARA_TRADUCOES_QT} /usr/share/qt6/translations
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT QUENVARA_TRADUCAO_QT)
        message(FATAL_ERROR "qtbase_pt_BR.qm not found (package qt6-translations-l10n, or "
                            "QUENVARA_TRADUCOES_QT=<folder>)")
    endif()

    # <file> <folder under bin/> <installed?>
    set(arquivos
        "$<TARGET_FILE:Qt6::Core>|.|1"
        "$<TARGET_FILE:Qt6::Gui>|.|1"
        "$<TARGET_FILE:Qt6::Widgets>|.|1"
        "$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>|platforms|1"
        "$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>|styles|1"
        "$<TARGET_FILE:Qt6::QJpegPlugin>|imageformats|1"
        "$<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin>|platforms|0"
        "${QUENVARA_TRADUCAO_QT}|translations|1")
    foreach(dll ${runtime})
        list(APPEND arquivos "${dll}|.|1")
    endforeach()

    set(copias)
    foreach(item ${arquivos})
        string(REPLACE "|" ";" partes "${item}")
        list(GET partes 0 origem)
        list(GET partes 1 pasta)
        list(GET partes 2 instalado)
        list(APPEND copias COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/${pasta}
             COMMAND ${CMAKE_COMMAND} -E copy_if_different ${origem} ${bin}/${pasta}/)
        if(instalado)
            install(FILES ${origem} DESTINATION ${pasta} COMPONENT programa)
        endif()
    endforeach()
    add_custom_target(implantacao_qt ${copias}
                      COMMENT "Copiando as DLLs do Qt e do MinGW, os plugins e a tradução")
endfunction()
