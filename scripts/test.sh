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
    # A stage that failed while the tests that run once were still at work
    # beside it: they end first, and what they said is shown.
    if [ -n "${pid_una_volta:-}" ] && [ -d "${una_volta:-}" ]; then
        wait "$pid_una_volta" 2>/dev/null || true
        cat "$una_volta/log"
        rm -rf "$una_volta"
    fi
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
fase "ctest normal" ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600 -LE una_volta

# The tests labelled una_volta run once, on this build: checks of the sources
# and of the programs' symbols, and the real window, CUPS server and browser,
# where the sanitizers would have none of our code to look into that the other
# tests do not run under them already. Most of their time is spent waiting on
# those other programs and on the program's own pauses, so they run beside
# the sanitizer build, which has the processors meanwhile at a lower priority.
una_volta=$(mktemp -d)
t_una_volta=$(date +%s%N)
(
    codice=0
    ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600 -L una_volta >"$una_volta/log" 2>&1 || codice=$?
    date +%s%N >"$una_volta/fine"
    exit "$codice"
) &
pid_una_volta=$!
fase "build asan" eval 'configura build-asan -DCMAKE_BUILD_TYPE=Debug -DLIGAR_SANITIZE=ON && nice -n 10 ninja -C build-asan'
codice=0
wait "$pid_una_volta" || codice=$?
echo "== ctest once (beside the asan build)"
cat "$una_volta/log"
tempi+=("$(printf '%-28s %8s s' "ctest once" "$(secondi "$t_una_volta" "$(cat "$una_volta/fine")")")")
echo "${tempi[-1]}"
rm -rf "$una_volta"
pid_una_volta=""
[ "$codice" -eq 0 ] || exit "$codice"

fase "ctest asan" env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 900 -LE una_volta

for extra in scripts/test.d/*.sh; do
    [ -e "$extra" ] || continue
    fase "$extra" bash "$extra"
done
echo "All tests passed."
