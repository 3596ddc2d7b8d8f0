# Cross build for 32-bit Windows (i686) with the MinGW-w64 posix-thread
# compilers: the terminal is a 32-bit program, and a 32-bit exe runs wherever
# it does, in 32- and 64-bit Windows and Wine prefixes alike.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# A static exe imports only system DLLs: nothing to ship beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Tests run through Wine's 32-bit loader, which runs a 32-bit program in
# either kind of prefix; the launcher says how a failed launch ended.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine_launch.sh)
