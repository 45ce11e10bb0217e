# Cross-build for 64-bit Windows with MinGW-w64 (Debian's
# g++-mingw-w64-x86-64-posix: the posix thread model, the only one with
# std::thread in GCC 12).
#
#   cmake -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#   cmake --build build-win -j
#
# gives build-win/resolution.exe, linked statically: it needs no DLL beyond
# those of the system. Where wine is installed, the tests run under it
# (cmake/wine-executer.sh, with a wine prefix of its own in the build folder):
#
#   ctest --test-dir build-win --output-on-failure
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ run-time, winpthreads and the C library's MinGW part go into the
# executable.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(RESOLUTION_WINE wine)
if(RESOLUTION_WINE)
  # The wine prefix lives in the build folder: a build of its own is a
  # prefix of its own, and deleting the folder deletes it. The emulator is a
  # single command (test discovery takes no arguments with it): a two-line
  # script that names the prefix.
  set(executer ${CMAKE_BINARY_DIR}/wine-executer)
  file(WRITE ${executer}
    "#!/bin/sh\nexec '${CMAKE_CURRENT_LIST_DIR}/wine-executer.sh' '${CMAKE_BINARY_DIR}/wine' \"$@\"\n")
  file(CHMOD ${executer} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
       WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${executer})
endif()
