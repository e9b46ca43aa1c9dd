# The program in a browser: the site built by scripts/web.sh, served from
# 127.0.0.1 and driven in Debian's headless Chromium by the tests of
# tests/web (node's test runner, puppeteer-core, which downloads no browser),
# beside the Linux build's headless host ($LIGAR_BUILD, built earlier by
# scripts/test.sh) for the pictures and files they must equal.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${LIGAR_BUILD:-build}
. scripts/deps.sh
ligar_deps build test web
command -v npm >/dev/null || ligar_deps npm
[ -x "$build/bin/ligar-headless" ] || {
    echo "web.sh: $build/bin/ligar-headless is missing: build the Linux program first" >&2
    exit 1
}
bash scripts/web.sh

# The client, exactly as its lock file names it, from the npm registry;
# the browser is the system's.
export PUPPETEER_SKIP_DOWNLOAD=1 PUPPETEER_SKIP_CHROME_DOWNLOAD=1 PUPPETEER_SKIP_CHROME_HEADLESS_SHELL_DOWNLOAD=1
if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.ligar-lock; then
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
    cp tests/web/package-lock.json tests/web/node_modules/.ligar-lock
fi

export LIGAR_BUILD="$PWD/$build" LIGAR_WEB_FALLIMENTI="$PWD/$build/web-fallimenti"
rm -rf "$LIGAR_WEB_FALLIMENTI"
# Each test has a browser of its own; two at a time keep a machine of two
# processors busy without starving the program's real-time waits.
concorrenza=${LIGAR_WEB_CONCORRENZA:-$(($(nproc) >= 8 ? 4 : 2))}
codice=0
(cd tests/web && node --test --test-concurrency="$concorrenza" --test-timeout=300000 ./*.test.mjs) || codice=$?
if [ "$codice" -ne 0 ] && [ -d "$LIGAR_WEB_FALLIMENTI" ]; then
    echo "web.sh: the pictures of the failures are in $LIGAR_WEB_FALLIMENTI" >&2
fi
exit "$codice"
