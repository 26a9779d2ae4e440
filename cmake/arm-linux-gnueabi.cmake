# Cross-building for 32-bit ARM Linux with Debian's ARM EABI compiler
# (g++-arm-linux-gnueabi) against a system root of Debian's own armel
# packages, made by tools/arm_sysroot.sh. QX_ARM_SYSROOT names that folder
# (in the environment, so that CMake's own test builds see it too).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)

set(sysroot "$ENV{QX_ARM_SYSROOT}")
if(NOT sysroot OR NOT EXISTS "${sysroot}/usr/lib/arm-linux-gnueabi")
  message(FATAL_ERROR "QX_ARM_SYSROOT must name the ARM system root (tools/arm_sysroot.sh makes it)")
endif()
set(CMAKE_SYSROOT "${sysroot}")
set(CMAKE_FIND_ROOT_PATH "${sysroot}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the system root's own .pc files.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${sysroot}")
set(ENV{PKG_CONFIG_LIBDIR} "${sysroot}/usr/lib/arm-linux-gnueabi/pkgconfig:${sysroot}/usr/share/pkgconfig")

# The libraries' own dependencies are found in the system root too.
set(lib "${sysroot}/usr/lib/arm-linux-gnueabi")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-Wl,-rpath-link,${lib} -Wl,-rpath-link,${sysroot}/lib/arm-linux-gnueabi -Wl,-rpath-link,${lib}/pulseaudio")
