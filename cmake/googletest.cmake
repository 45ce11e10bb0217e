# GoogleTest for the suite, as the targets GTest::gtest and GTest::gtest_main;
# RESOLUTION_GTEST tells whether they are there.
#
# For the host, the installed package. When cross-compiling, the installed
# libraries are the host's: GoogleTest is built for the target from its
# sources (Debian's libgtest-dev puts them in /usr/src/googletest).
#
# Without it the suite is left out, not the program: a user with only a
# compiler and CMake can still build and run it. CMAKE_DISABLE_FIND_PACKAGE_GTest
# leaves it out on purpose, in both cases, as CI does to check that path.
set(RESOLUTION_GTEST OFF)
if(CMAKE_DISABLE_FIND_PACKAGE_GTest)
  set(raison "CMAKE_DISABLE_FIND_PACKAGE_GTest is set")
elseif(CMAKE_CROSSCOMPILING)
  set(RESOLUTION_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH
      "GoogleTest sources, built for the target when cross-compiling")
  if(EXISTS ${RESOLUTION_GOOGLETEST_SOURCES}/CMakeLists.txt)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${RESOLUTION_GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # Its sources are not ours: our warning options stay off them (GCC 12
    # warns falsely inside the standard library there).
    target_compile_options(gtest PRIVATE -w)
    target_compile_options(gtest_main PRIVATE -w)
    if(NOT TARGET GTest::gtest)
      add_library(GTest::gtest ALIAS gtest)
      add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
    set(RESOLUTION_GTEST ON)
  else()
    set(raison "no GoogleTest sources in ${RESOLUTION_GOOGLETEST_SOURCES} (Debian package libgtest-dev)")
  endif()
else()
  find_package(GTest)
  if(GTest_FOUND)
    set(RESOLUTION_GTEST ON)
  else()
    set(raison "GoogleTest not found (Debian package libgtest-dev)")
  endif()
endif()
if(NOT RESOLUTION_GTEST)
  message(WARNING "${raison}: the test suite is left out of this build, the programs are built. "
                  "ctest finds no test here, and fails with --no-tests=error (the README's test command).")
endif()
