#!/bin/sh
# Builds the libFuzzer targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each for its share of a bounded time.
#   scripts/fuzz.sh [SECONDS]     (120 in all by default)
# The shares: the championship readers 30 %, a load from the disk over a
# championship in memory 25 %, the team archive reader 15 %, the help viewer
# 20 %, a save's journal and its roll-forward 10 %, in two lanes side by side
# where there are two processors. Needs the Debian packages clang and
# libclang-rt-dev. Exits non-zero on a finding; the input that caused it is
# left in the build folder.
set -eu
secondi=${1:-120}
sorgenti=$(cd "$(dirname "$0")/.." && pwd)
build=${LIGAR_FUZZ_BUILD:-$sorgenti/build-fuzz}

cmake -S "$sorgenti" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DLIGAR_FUZZ=ON -DLIGAR_SANITIZE=ON -DLIGAR_TESTS=OFF -DLIGAR_SDL=OFF >/dev/null
ninja -C "$build" carica_fuzz rifiuto_fuzz archivio_fuzz guida_fuzz giornale_fuzz semi_campionato

# Seeds: championships of several shapes and the sample championship;
# archives; the help file with each topic.
corpus=$build/fuzz
mkdir -p "$corpus/corpus-carica" "$corpus/corpus-archivio" "$corpus/corpus-guida" "$corpus/corpus-giornale"
set --
for rsl in "$sorgenti"/data/esempio/*.rsl; do
  [ -e "$rsl" ] && set -- "$@" "${rsl%.rsl}"
done
"$build/bin/semi_campionato" "$corpus/corpus-carica" "$@"
"$build/bin/semi_campionato" --archivi "$corpus/corpus-archivio"
"$build/bin/semi_campionato" --guida "$corpus/corpus-guida" "$sorgenti/data/guidax.dat"
"$build/bin/semi_campionato" --giornali "$corpus/corpus-giornale"

cd "$corpus"
corri() {
  # Absolute: some targets work in a folder of their own.
  echo "== $1, $2 s"
  "$build/bin/$1" -max_total_time="$2" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$corpus/$3"
}
# Two lanes of the same length side by side where there are two processors,
# each target with a processor of its own for its share: the championship
# readers, then the help viewer; the archive reader, the journal, then the
# load over a championship in memory, which grows on the readers' corpus:
# it starts when they have had five sixths of their time, and from then on
# the two add to that corpus together. With one processor, one after the
# other, the load after the readers.
corsia_carica() {
  corri carica_fuzz $((secondi * 30 / 100)) corpus-carica &&
    corri guida_fuzz $((secondi * 20 / 100)) corpus-guida
}
corsia_archivio() {
  corri archivio_fuzz $((secondi * 15 / 100)) corpus-archivio &&
    corri giornale_fuzz $((secondi * 10 / 100)) corpus-giornale &&
    corri rifiuto_fuzz $((secondi * 25 / 100)) corpus-carica
}
if [ "$(nproc)" -lt 2 ]; then
  corri carica_fuzz $((secondi * 30 / 100)) corpus-carica
  corri rifiuto_fuzz $((secondi * 25 / 100)) corpus-carica
  corri archivio_fuzz $((secondi * 15 / 100)) corpus-archivio
  corri guida_fuzz $((secondi * 20 / 100)) corpus-guida
  corri giornale_fuzz $((secondi * 10 / 100)) corpus-giornale
  exit 0
fi
corsia_archivio >"$corpus/corsia-archivio.log" 2>&1 &
altra=$!
esito=0
corsia_carica || esito=$?
altro_esito=0
wait "$altra" || altro_esito=$?
cat "$corpus/corsia-archivio.log"
[ "$esito" -eq 0 ] || exit "$esito"
exit "$altro_esito"
