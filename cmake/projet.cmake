# Who makes the project and where it lives: the Debian package's Maintainer
# and Homepage fields, its changelog, and the last lines of the programs'
# --help (where to report a problem, the home page). A packager or a fork
# sets its own at configure time:
#
#   cmake -B build -DRESOLUTION_BUG_ADDRESS=bugs@example.net \
#         -DRESOLUTION_HOMEPAGE=https://example.net/resolution
#
# The maintainer follows the address unless given itself.
set(RESOLUTION_BUG_ADDRESS "resolution-devel@framalistes.org" CACHE STRING
    "Where users report problems: an e-mail address, written in --help and the package")
set(RESOLUTION_HOMEPAGE "https://framagit.org/resolution/resolution" CACHE STRING
    "The project's home page: an http or https URL, written in --help and the package's Homepage field")
set(RESOLUTION_MAINTAINER "resolution developers <${RESOLUTION_BUG_ADDRESS}>" CACHE STRING
    "Maintainer of the Debian package, Name <address>")
# The placeholder that earlier builds put in their cache gives way.
if(RESOLUTION_MAINTAINER STREQUAL "resolution <resolution@example.org>")
  set(RESOLUTION_MAINTAINER "resolution developers <${RESOLUTION_BUG_ADDRESS}>" CACHE STRING
      "Maintainer of the Debian package, Name <address>" FORCE)
endif()

# They go into control fields and a changelog line, the address and the
# page into a shell script's single-quoted strings too: one line each, of
# the expected shape.
if(NOT RESOLUTION_BUG_ADDRESS MATCHES "^[^ <>'\"\\\\\n@]+@[^ <>'\"\\\\\n@]+$")
  message(FATAL_ERROR "RESOLUTION_BUG_ADDRESS: an e-mail address is expected, not \"${RESOLUTION_BUG_ADDRESS}\"")
endif()
if(NOT RESOLUTION_HOMEPAGE MATCHES "^https?://[^ <>'\"\\\\\n]+$")
  message(FATAL_ERROR "RESOLUTION_HOMEPAGE: an http or https URL is expected, not \"${RESOLUTION_HOMEPAGE}\"")
endif()
if(NOT RESOLUTION_MAINTAINER MATCHES "^[^<>\"\\\\\n]+ <[^ <>'\"\\\\\n@]+@[^ <>'\"\\\\\n@]+>$")
  message(FATAL_ERROR "RESOLUTION_MAINTAINER: \"Name <address>\" is expected, not \"${RESOLUTION_MAINTAINER}\"")
endif()
