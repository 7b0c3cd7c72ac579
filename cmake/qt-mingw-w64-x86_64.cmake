# The toolchain with which scripts/qt-windows.sh builds Qt for 64-bit Windows: Debian's MinGW-w64
# with the posix thread model (the same compilers as the programs, so that the Qt DLLs and the
# programs share one C++ runtime). Part of the key of the built Qt's cache folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_alvo x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_alvo}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_alvo}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_alvo}-windres)

# Headers and libraries only from the MinGW-w64 tree (never the build machine's own libpng or
# zlib); programs and packages, such as Debian's Qt host tools, from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_alvo})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
