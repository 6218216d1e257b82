# Cross-compiles the Windows x86-64 binaries with Debian's mingw-w64 (POSIX threads flavour)
# and runs their tests through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Wine's 64-bit loader. Debian keeps it out of the path, in /usr/lib/wine, named wine64 while
# Wine ships separate 32- and 64-bit loaders and plain wine in its single-loader layout; other
# systems put either name on the path.
# Without Wine the binaries still build; only their tests need it.
find_program(AMBERLOW_WINE NAMES wine64 wine NAMES_PER_DIR HINTS /usr/lib/wine)
if(AMBERLOW_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${AMBERLOW_WINE})
endif()

# Everything links the GCC runtime statically, so a binary needs no DLL beyond Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
