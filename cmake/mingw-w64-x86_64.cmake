# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, for
# std::thread and std::mutex). On Linux the programs run under Wine. How they are linked (the
# C++ runtime inside the .exe, or Qt's DLLs of it beside the desktop program) is in
# cmake/ProgramaWindows.cmake.
#
# The desktop program needs Qt built for Windows (scripts/qt-windows.sh): its folder in
# QUENVARA_QT_WINDOWS, and Debian's Qt host tools (moc, rcc, uic) through QT_HOST_PATH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_alvo x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_alvo}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_alvo}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_alvo}-windres)

# Headers and libraries come only from the MinGW-w64 tree; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_alvo})
if(QUENVARA_QT_WINDOWS)
    list(APPEND CMAKE_FIND_ROOT_PATH ${QUENVARA_QT_WINDOWS})
    list(APPEND CMAKE_PREFIX_PATH ${QUENVARA_QT_WINDOWS})
    set(QT_HOST_PATH /usr CACHE PATH "Qt of the build machine, whose tools build for Windows")
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH
        "CMake packages of the build machine's Qt")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUENVARA_QT_WINDOWS)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs built here (the packing of Listas.lst, test discovery, the tests) run through Wine,
# which shows the Unix root as drive Z:; paths handed to them are written that way.
find_program(QUENVARA_WINE NAMES wine wine64)
if(QUENVARA_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QUENVARA_WINE})
    set(QUENVARA_RAIZ_NO_ALVO "Z:")
endif()
