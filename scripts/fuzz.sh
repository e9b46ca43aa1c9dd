#!/bin/sh
# Builds the libFuzzer targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each for a bounded time.
#   scripts/fuzz.sh [SECONDS]     (60 by default)
# Needs the Debian packages clang and libclang-rt-dev. Exits non-zero on a
# finding; the input that caused it is left in the build folder.
set -eu
secondi=${1:-60}
sorgenti=$(cd "$(dirname "$0")/.." && pwd)
build=${LIGAR_FUZZ_BUILD:-$sorgenti/build-fuzz}

cmake -S "$sorgenti" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DLIGAR_FUZZ=ON -DLIGAR_SANITIZE=ON -DLIGAR_TESTS=OFF -DLIGAR_SDL=OFF >/dev/null
ninja -C "$build" carica_fuzz semi_campionato

# Seeds: championships of several shapes, and the sample championship.
corpus=$build/fuzz/corpus-carica
mkdir -p "$corpus"
set --
for rsl in "$sorgenti"/data/esempio/*.rsl; do
  [ -e "$rsl" ] && set -- "$@" "${rsl%.rsl}"
done
"$build/bin/semi_campionato" "$corpus" "$@"

cd "$build/fuzz"
"$build/bin/carica_fuzz" -max_total_time="$secondi" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$corpus"
