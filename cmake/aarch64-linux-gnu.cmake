# Cross-compilation for 64-bit ARM Linux with Debian's cross toolchain
# (g++-aarch64-linux-gnu); the programs run under qemu-user with the target's
# C library from /usr/aarch64-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# By its full path, so that a test that empties PATH for the program (no
# gnuplot) still starts the emulator.
find_program(RESOLUTION_QEMU_AARCH64 qemu-aarch64)
if(RESOLUTION_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${RESOLUTION_QEMU_AARCH64} -L /usr/aarch64-linux-gnu)
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
endif()
