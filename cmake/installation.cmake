# What cmake --install puts in place, and the Debian package made of the same
# files (cpack -G DEB in the build directory, or cpack --preset deb): the
# program, the comparison tool, the convergence study and the pictures
# under the names a user
# types, the manual pages (French, and English), the licence and the
# changelog.
include(GNUInstallDirs)
install(TARGETS resolution resolution-compare resolution-convergence resolution-plot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# A stripped install (cmake --install --strip, and the package) also drops
# the sections that strip alone leaves and no one reads: the compilers'
# .comment and the bare .note, as Debian's dh_strip does.
if(CMAKE_STRIP AND NOT WIN32)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      foreach(programme resolution resolution-compare resolution-convergence resolution-plot)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${programme}\"
          RESULT_VARIABLE statut)
        if(NOT statut EQUAL 0)
          message(FATAL_ERROR \"strip of \${programme} failed\")
        endif()
      endforeach()
    endif()")
endif()


# Texts installed compressed as Debian's policy wants: gzip -9n, no name and
# no time stamp in it, so that the same text always gives the same bytes.
# Without gzip they are installed as written (a Windows build installs no
# manual page).
find_program(RESOLUTION_GZIP gzip)
if(RESOLUTION_GZIP)
  set(suffixe .gz)
else()
  set(suffixe "")
endif()
set(compresses "")
# compresser(SOURCE DESTINATION): DESTINATION, without .gz, from SOURCE at
# build time.
function(compresser source destination)
  get_filename_component(dossier ${destination} DIRECTORY)
  file(MAKE_DIRECTORY ${dossier})
  if(RESOLUTION_GZIP)
    add_custom_command(OUTPUT ${destination}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${destination}
      COMMAND ${RESOLUTION_GZIP} -9nf ${destination}
      DEPENDS ${source} VERBATIM)
  else()
    configure_file(${source} ${destination} COPYONLY)
  endif()
  set(compresses ${compresses} ${destination}${suffixe} PARENT_SCOPE)
endfunction()

# The manual page resolution(1) tells of the tools as well: their names are
# links to it, so that man resolution-compare finds it. The page is written
# in French (doc/resolution.1), under man/fr, which man reads under a French
# locale; its English translation (doc/en/resolution.1) is the page of every
# other locale.
if(NOT WIN32)
  foreach(langue IN ITEMS fr en)
    if(langue STREQUAL fr)
      set(page ${PROJECT_SOURCE_DIR}/doc/resolution.1)
      set(section fr/man1)
    else()
      set(page ${PROJECT_SOURCE_DIR}/doc/en/resolution.1)
      set(section man1)
    endif()
    set(dossierMan ${PROJECT_BINARY_DIR}/man/${section})
    compresser(${page} ${dossierMan}/resolution.1)
    set(liens "")
    foreach(outil resolution-compare resolution-convergence resolution-plot)
      file(CREATE_LINK resolution.1${suffixe} ${dossierMan}/${outil}.1${suffixe} SYMBOLIC)
      list(APPEND liens ${dossierMan}/${outil}.1${suffixe})
    endforeach()
    install(FILES ${dossierMan}/resolution.1${suffixe} ${liens} DESTINATION ${CMAKE_INSTALL_MANDIR}/${section})
  endforeach()
endif()

# The licence, in Debian's machine-readable form (its text is LICENSE's),
# and the changelog, in Debian's form: a package made from the project's
# own sources is a native one, whose changelog is changelog.gz.
set(dossierDoc ${PROJECT_BINARY_DIR}/doc)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" licence "${licence}")
string(REGEX REPLACE "\n+$" "" licence "${licence}")
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " licence "${licence}")
set(RESOLUTION_LICENCE_DEP5 " ${licence}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/paquet/copyright.in ${dossierDoc}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/paquet/changelog.in ${dossierDoc}/changelog @ONLY)
compresser(${dossierDoc}/changelog ${dossierDoc}/gz/changelog)
install(FILES ${dossierDoc}/copyright ${dossierDoc}/gz/changelog${suffixe} DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_target(textes_compresses ALL DEPENDS ${compresses})

# The Debian package, for the machine that builds it (a cross build would
# need the target's dpkg-shlibdeps): resolution_VERSION_ARCH.deb. Its
# dependencies on shared libraries are those dpkg-shlibdeps reads in the
# programs (the C and C++ run-times); gnuplot is only recommended, the plot
# script alone needs it. Its lintian overrides (cmake/paquet/lintian) are
# the package's alone: cmake --install leaves them out.
if(NOT CMAKE_CROSSCOMPILING AND NOT WIN32)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME resolution)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convection-diffusion problem solved by a series and by Crank-Nicolson")
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A console program, in French, that solves Ut = Uxx + Ux on [0, 1] with
U = 0 at both ends, either by the sine series of the exact solution or by
the Crank-Nicolson scheme, and writes the solution as a text table of
(x, t, U) records. resolution-compare measures the gap between two tables
at their common points, or between a table and the true solution;
resolution-convergence studies the scheme's convergence to the true
solution; resolution-plot draws a table with gnuplot.")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${RESOLUTION_MAINTAINER})
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${RESOLUTION_HOMEPAGE})
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnuplot-nox | gnuplot")
  set(CPACK_STRIP_FILES ON)
  # lintian's overrides go in the package only, not in a plain cmake
  # --install. With the Python module's package beside it, the program's
  # package is the component install of the unnamed component, which takes
  # a rule excluded from the full install; alone, an install script of
  # CPack's own.
  if(RESOLUTION_PYTHON)
    install(FILES ${PROJECT_SOURCE_DIR}/cmake/paquet/lintian DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
      RENAME resolution PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
      COMPONENT Unspecified EXCLUDE_FROM_ALL)
  else()
    set(CPACK_INSTALL_SCRIPTS ${PROJECT_BINARY_DIR}/paquet-lintian.cmake)
    file(WRITE ${PROJECT_BINARY_DIR}/paquet-lintian.cmake
      "file(INSTALL \"${PROJECT_SOURCE_DIR}/cmake/paquet/lintian\" DESTINATION \"\${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides\"
       RENAME resolution FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)\n")
  endif()
  # The Python module, where it is built, is a second package of its own.
  if(RESOLUTION_PYTHON)
    include(${PROJECT_SOURCE_DIR}/python/paquet.cmake)
  endif()
  include(CPack)
endif()
