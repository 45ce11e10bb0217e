# The Python module's Debian package, python3-resolution, made by the same
# cpack run as the program's: the install rules of the component python
# (python/CMakeLists.txt) go into it, every other rule into resolution as
# before. A package of its own, as Debian's policy has a module: its
# dependencies (this Python, numpy) are none of the program's, which needs
# neither, and the module needs nothing of the program's package.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME resolution)
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-resolution)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
# Built for one version of the interpreter (its extension suffix), as
# dh_python3 would state it; numpy is imported by the module at run time.
string(REPLACE "." ";" version "${RESOLUTION_PYTHON_VERSION}")
list(GET version 0 majeure)
list(GET version 1 mineure)
math(EXPR suivante "${mineure} + 1")
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
  "python3 (>= ${majeure}.${mineure}~), python3 (<< ${majeure}.${suivante}), python3-numpy")
set(CPACK_DEBIAN_PYTHON_PACKAGE_RECOMMENDS "")
set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS "resolution")
set(CPACK_DEBIAN_PYTHON_DESCRIPTION
  "The Python module resolution: the series and the Crank-Nicolson scheme of
the program resolution as numpy arrays, exactly the values its tables
write, the scheme in double precision, the true solution of the problem on
numpy arrays (resolution.exacte), and the reading of its tables
(resolution.lire).")
# Its licence and changelog, the program's (cmake/installation.cmake), in
# its own directory of documentation, as Debian's policy wants of every
# package; the package's alone, as a plain install already has them.
install(FILES ${dossierDoc}/copyright ${dossierDoc}/gz/changelog${suffixe}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/python3-resolution COMPONENT python EXCLUDE_FROM_ALL)
