# GoogleTest for the suite, as the targets GTest::gtest and GTest::gtest_main.
#
# For the host, the installed package. When cross-compiling, the installed
# libraries are the host's: GoogleTest is built for the target from its
# sources (Debian's libgtest-dev puts them in /usr/src/googletest).
if(CMAKE_CROSSCOMPILING)
  set(RESOLUTION_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH
      "GoogleTest sources, built for the target when cross-compiling")
  if(NOT EXISTS ${RESOLUTION_GOOGLETEST_SOURCES}/CMakeLists.txt)
    message(FATAL_ERROR "no GoogleTest sources in ${RESOLUTION_GOOGLETEST_SOURCES} (package libgtest-dev)")
  endif()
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
else()
  find_package(GTest REQUIRED)
endif()
