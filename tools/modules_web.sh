#!/bin/sh
# The page's test tools (web/package.json: playwright-core, at the version
# web/package-lock.json holds), installed by npm ci into web/node_modules
# where they are missing or older than the lock. No browser is downloaded:
# the tests drive Debian's /usr/bin/chromium.
#
#   sh tools/modules_web.sh
set -eu
web=$(cd "$(dirname "$0")/../web" && pwd)
installe="$web/node_modules/.package-lock.json"
if [ -f "$installe" ] && [ ! "$web/package-lock.json" -nt "$installe" ]; then
  exit 0
fi
command -v npm >/dev/null 2>&1 || {
  echo "modules_web.sh : npm manque (paquet npm, ou sh tools/dependances.sh)" >&2
  exit 1
}
cd "$web"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
