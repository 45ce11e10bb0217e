# What cmake --install puts in place, and the Debian package made of the same
# files (cpack -G DEB in the build directory, or cpack --preset deb): the
# program, the comparison tool and the plot script under the names a user
# types, and the manual page.
include(GNUInstallDirs)
install(TARGETS resolution resolution-compare RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/tools/plot.sh DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME resolution-plot)

# The manual page resolution(1) tells of the tools as well: their names are
# links to it, so that man resolution-compare finds it. Compressed as
# Debian's policy wants: gzip -9n, no name and no time stamp in it, so that
# the same page always gives the same bytes. Without gzip it is installed as
# written. A Windows build has no manual pages.
if(NOT WIN32)
  set(page ${PROJECT_SOURCE_DIR}/doc/resolution.1)
  set(dossierMan ${PROJECT_BINARY_DIR}/man)
  file(MAKE_DIRECTORY ${dossierMan})
  find_program(RESOLUTION_GZIP gzip)
  if(RESOLUTION_GZIP)
    set(suffixe .gz)
    add_custom_command(OUTPUT ${dossierMan}/resolution.1.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${page} ${dossierMan}/resolution.1
      COMMAND ${RESOLUTION_GZIP} -9nf ${dossierMan}/resolution.1
      DEPENDS ${page} VERBATIM)
    add_custom_target(page_manuel ALL DEPENDS ${dossierMan}/resolution.1.gz)
  else()
    set(suffixe "")
    configure_file(${page} ${dossierMan}/resolution.1 COPYONLY)
  endif()
  set(liens "")
  foreach(outil resolution-compare resolution-plot)
    file(CREATE_LINK resolution.1${suffixe} ${dossierMan}/${outil}.1${suffixe} SYMBOLIC)
    list(APPEND liens ${dossierMan}/${outil}.1${suffixe})
  endforeach()
  install(FILES ${dossierMan}/resolution.1${suffixe} ${liens} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The Debian package, for the machine that builds it (a cross build would
# need the target's dpkg-shlibdeps): resolution_VERSION_ARCH.deb. Its
# dependencies on shared libraries are those dpkg-shlibdeps reads in the
# programs (the C and C++ run-times); gnuplot is only recommended, the plot
# script alone needs it.
if(NOT CMAKE_CROSSCOMPILING AND NOT WIN32)
  set(RESOLUTION_MAINTAINER "resolution <resolution@example.org>" CACHE STRING
      "Maintainer of the Debian package, Name <address>")
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME resolution)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convection-diffusion problem solved by a series and by Crank-Nicolson")
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A console program, in French, that solves Ut = Uxx + Ux on [0, 1] with
U = 0 at both ends, either by the sine series of the exact solution or by
the Crank-Nicolson scheme, and writes the solution as a text table of
(x, t, U) records. resolution-compare measures the gap between two tables
at their common points; resolution-plot draws a table with gnuplot.")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${RESOLUTION_MAINTAINER})
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnuplot-nox | gnuplot")
  set(CPACK_STRIP_FILES ON)
  # The Python module, where it is built, is a second package of its own.
  if(RESOLUTION_PYTHON)
    include(${PROJECT_SOURCE_DIR}/python/paquet.cmake)
  endif()
  include(CPack)
endif()
