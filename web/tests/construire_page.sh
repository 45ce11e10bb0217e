#!/bin/sh
# The page built as a user builds it, from the source tree $1: the web
# workflow (build-web/site), configured, then brought up to date. Skipped
# (status 77) where emscripten is missing; a failure under CI, which
# installs it.
set -eu
command -v emcc >/dev/null 2>&1 || {
  if [ -n "${CI:-}" ]; then
    echo "il manque emcc (paquet emscripten), que CI installe" >&2
    exit 1
  fi
  echo "SAUTE : il manque emcc (paquet emscripten) : la page n'est pas construite"
  exit 77
}
cd "$1"
cmake --workflow --preset web
