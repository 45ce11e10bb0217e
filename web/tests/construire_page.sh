#!/bin/sh
# The page built as a user builds it, from the source tree $1: the web
# workflow (build-web/site), configured, then brought up to date. Skipped
# (status 77) where emscripten is missing.
set -eu
command -v emcc >/dev/null 2>&1 || {
  echo "SAUTE : il manque emcc (paquet emscripten) : la page n'est pas construite"
  exit 77
}
cd "$1"
cmake --workflow --preset web
