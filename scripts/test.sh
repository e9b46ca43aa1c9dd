#!/usr/bin/env bash
# Installs what is missing, checks the layout of the sources, builds, and runs
# every test: the normal build, then the AddressSanitizer +
# UndefinedBehaviorSanitizer build, then the checks that need a real system
# around the program (scripts/test.d). Each stage's wall time is printed as it
# ends, and all of them with the total at the end, also when a stage fails.
set -euo pipefail
cd "$(dirname "$0")/.."

tempi=()
inizio=$(date +%s%N)
secondi() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) / 1e9 }'; }
riepilogo() {
    local esito=$?
    echo "== stages (wall time)"
    for t in "${tempi[@]}"; do echo "$t"; done
    printf '%-28s %8s s\n' "total" "$(secondi "$inizio" "$(date +%s%N)")"
    [ "$esito" -eq 0 ] || echo "FAILED (exit status $esito)"
}
trap riepilogo EXIT
# fase NAME COMMAND...: runs the command as one stage.
fase() {
    local nome=$1 t0
    shift
    echo "== $nome"
    t0=$(date +%s%N)
    "$@"
    tempi+=("$(printf '%-28s %8s s' "$nome" "$(secondi "$t0" "$(date +%s%N)")")")
    echo "${tempi[-1]}"
}

. scripts/deps.sh
fase deps ligar_deps build test

# The sources as .clang-format lays them out (scripts/format.sh lays them out).
fase format bash scripts/format.sh --check

jobs=$(nproc)

configura() { cmake -S . -B "$@" -G Ninja >/dev/null; }
fase "build normal" eval 'configura build -DCMAKE_BUILD_TYPE=RelWithDebInfo && ninja -C build'
fase "ctest normal" ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600

# What sanitizers cannot look into stays out of this pass (the label
# "sistema": the real window, the CUPS server, the manual pages and the
# command lines of shell scripts); those tests ran above on the normal build.
fase "build asan" eval 'configura build-asan -DCMAKE_BUILD_TYPE=Debug -DLIGAR_SANITIZE=ON && ninja -C build-asan'
fase "ctest asan" env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 900 -LE sistema

for extra in scripts/test.d/*.sh; do
    [ -e "$extra" ] || continue
    fase "$extra" bash "$extra"
done
echo "All tests passed."
