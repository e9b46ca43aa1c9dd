#!/usr/bin/env bash
# Installs what is missing, builds the program, and starts it in the folder of
# your championships, ~/Ligar (made on first use, with the sample
# championship).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
ligar_deps build

# A build of its own, without the tests, so that it never gets in the way of
# the test command's.
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DLIGAR_TESTS=OFF >/dev/null
ninja -C build-run
exec build-run/bin/ligar-avvio
