#!/usr/bin/env bash
# Installs what is missing, builds the program as scripts/run.sh builds it
# (build-run), and writes its Debian package there: build-run/ligar_*.deb.
# It needs neither the first command nor the test command run before it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
ligar_deps build package

cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DLIGAR_TESTS=OFF >/dev/null
ninja -C build-run
cmake --build build-run --target package >/dev/null
ls build-run/ligar_*.deb
