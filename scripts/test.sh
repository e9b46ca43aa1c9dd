#!/usr/bin/env bash
# Installs what is missing, checks the layout of the sources, builds, and runs
# every test: the normal build, then the AddressSanitizer +
# UndefinedBehaviorSanitizer build, then the checks that need a real system
# around the program (scripts/test.d).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
ligar_deps build test

# The sources as .clang-format lays them out (scripts/format.sh lays them out).
bash scripts/format.sh --check

jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
ninja -C build
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLIGAR_SANITIZE=ON
ninja -C build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 900

for extra in scripts/test.d/*.sh; do
    [ -e "$extra" ] || continue
    echo "== $extra"
    bash "$extra"
done
echo "All tests passed."
