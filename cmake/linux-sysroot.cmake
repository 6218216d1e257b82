# Builds the Linux x86-64 binaries with this machine's compiler against an older system's C library
# and libraries (a sysroot unpacked by scripts/sysroot.sh), so that what they need from the C
# library is no newer than that system has. The C++ runtime comes from this compiler and is linked
# in statically (see AmberlowRelease.cmake), so the older system's own does not matter.
#   -DAMBERLOW_SYSROOT=/path/to/sysroot
if(NOT AMBERLOW_SYSROOT)
    message(FATAL_ERROR "linux-sysroot.cmake needs -DAMBERLOW_SYSROOT=<unpacked sysroot>")
endif()
set(CMAKE_SYSROOT ${AMBERLOW_SYSROOT})
# The compiler checks configure projects of their own, which must see the sysroot too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES AMBERLOW_SYSROOT)

# Debian's compiler looks for the C library's start files and link scripts in its own multiarch
# folders before the sysroot's; these point it at the sysroot's first.
set(sysroot_libraries
    "-B${AMBERLOW_SYSROOT}/usr/lib/x86_64-linux-gnu/ -L${AMBERLOW_SYSROOT}/usr/lib/x86_64-linux-gnu -L${AMBERLOW_SYSROOT}/lib/x86_64-linux-gnu")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${sysroot_libraries}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${sysroot_libraries}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${sysroot_libraries}")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the sysroot's own descriptions and prefixes their paths with it.
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${AMBERLOW_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR}
    "${AMBERLOW_SYSROOT}/usr/lib/x86_64-linux-gnu/pkgconfig:${AMBERLOW_SYSROOT}/usr/share/pkgconfig")
