#!/usr/bin/env bash
# Installs what is missing and builds the program for a browser into
# build-web/site/: a static site (the page, the module and its loader, the
# manifest and the service worker) that any static web server serves. The
# generators of the build run here, so they are built first for this
# machine, in build-web/strumenti.
#   bash scripts/web.sh [ninja's arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

. scripts/deps.sh
ligar_deps build web

out=${LIGAR_BUILD_WEB:-build-web}
case $out in /*) ;; *) out=$PWD/$out ;; esac
cmake -S . -B "$out/strumenti" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLIGAR_TOOLS_ONLY=ON -DLIGAR_TOOLS_ICON=ON \
    -DLIGAR_SDL=OFF -DLIGAR_TESTS=OFF >/dev/null
ninja -C "$out/strumenti" ligar_fontgen ligar_incorpora ligar-icona >/dev/null

# Debian's emscripten, with its system libraries already built: its
# JavaScript tools look for acorn among the system's node modules, and
# nothing is ever fetched (no ports).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLIGAR_TESTS=OFF -DLIGAR_PDF=OFF \
    -DLIGAR_STRUMENTI="$out/strumenti/bin" >/dev/null
# The module and the site around it, unless other targets are named.
[ "$#" -gt 0 ] || set -- ligar ligar_sito
ninja -C "$out" "$@"
