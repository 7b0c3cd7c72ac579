# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, for
# std::thread and std::mutex). The programs are linked statically, so that a bare Windows runs
# them without any DLL beside them; on Linux they run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_alvo x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_alvo}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_alvo}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_alvo}-windres)

# Headers and libraries come only from the MinGW-w64 tree; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_alvo})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libgcc, libstdc++ or winpthread DLLs (nor zlib's, see CMakeLists.txt): all in the .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Programs built here (the packing of Listas.lst, test discovery, the tests) run through Wine,
# which shows the Unix root as drive Z:; paths handed to them are written that way.
find_program(QUENVARA_WINE NAMES wine wine64)
if(QUENVARA_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QUENVARA_WINE})
    set(QUENVARA_RAIZ_NO_ALVO "Z:")
endif()
