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
    # A stage that failed while the normal build's tests were still at work
    # beside it: they end first, and what they said is shown.
    if [ -d "${accanto:-}" ]; then
        wait 2>/dev/null || true
        for log in "$accanto"/*.log; do
            [ -e "$log" ] || continue
            echo "== $(basename "$log" .log)"
            cat "$log"
        done
        rm -rf "$accanto"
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
# The normal build's tests run beside the sanitizer build, which has the
# processors meanwhile at a lower priority and takes whatever they leave: much
# of their time is spent waiting on other programs, on deadlines and on the
# disk. The tests labelled una_volta run only there, once: checks of the
# sources and of the programs' symbols, and the real window, CUPS server and
# browser, where the sanitizers would have none of our code to look into
# that the other tests do not run under them already. The real window's
# tests have the processors first, as their pauses are real time. Each group
# is a stage of its own; what it said is shown when the sanitizer build is
# done.
accanto=$(mktemp -d)
# beside NAME NICENESS CTEST-ARGUMENTS...: one group of the normal build's tests.
beside() {
    local nome=$1 nicezza=$2
    shift 2
    (
        t0=$(date +%s%N)
        codice=0
        nice -n "$nicezza" ctest --test-dir build --output-on-failure --timeout 600 "$@" >"$accanto/$nome.log" 2>&1 ||
            codice=$?
        printf '%-28s %8s s' "$nome" "$(secondi "$t0" "$(date +%s%N)")" >"$accanto/$nome.tempo"
        exit "$codice"
    ) &
}
# Two more than the processors, so that a test waiting on a deadline or on a
# server leaves no processor idle.
beside "ctest normal" 5 -j "$((jobs + 2))" -LE una_volta
pid_normale=$!
beside "ctest once" 0 -j "$jobs" -L una_volta
pid_una_volta=$!
# The sanitizer build by clang, which compiles the tests in half gcc's time
# and adds its warnings to gcc's.
fase "build asan" eval 'configura build-asan -DCMAKE_BUILD_TYPE=Debug -DLIGAR_SANITIZE=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ && nice -n 10 ninja -C build-asan'
codice=0
for gruppo in "ctest normal:$pid_normale" "ctest once:$pid_una_volta"; do
    nome=${gruppo%:*}
    esito=0
    wait "${gruppo##*:}" || esito=$?
    echo "== $nome (beside the asan build)"
    cat "$accanto/$nome.log"
    tempi+=("$(cat "$accanto/$nome.tempo")")
    echo "${tempi[-1]}"
    [ "$esito" -eq 0 ] || codice=$esito
done
rm -rf "$accanto"
[ "$codice" -eq 0 ] || exit "$codice"

fase "ctest asan" env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan -j "$((jobs + 2))" --output-on-failure --timeout 900 -LE una_volta

for extra in scripts/test.d/*.sh; do
    [ -e "$extra" ] || continue
    fase "$extra" bash "$extra"
done
echo "All tests passed."
