#!/usr/bin/env bash
# The program in a browser measured (bench/web.mjs): the module's size
# (each file of the site, and gzipped), page load to first frame (a first
# visit and a visit from the service worker's cache, WEB_GIRI times,
# default 7), and the idle cost of the tab at the main menu and in a text
# field beside a blank page (WEB_SECONDI seconds, default 10), in Debian's
# headless Chromium. Prints figures and asserts nothing.
#   bash bench/web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
ligar_deps build web
bash scripts/web.sh >/dev/null
export PUPPETEER_SKIP_DOWNLOAD=1
if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.ligar-lock; then
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
    cp tests/web/package-lock.json tests/web/node_modules/.ligar-lock
fi
node bench/web.mjs
