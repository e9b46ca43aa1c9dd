#!/usr/bin/env bash
# The headless runner over hours of virtual time: the clock left open, which
# redraws its time three times a second, for 1 and 4 virtual hours, with and
# without a trace. Prints the wall time and the largest resident memory of
# each run: a runner that keeps what it records grows with the hours.
#
#   bash bench/lunga.sh [BUILD_DIR...]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
ligar_deps test
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
for b in "${@:-build}"; do
    headless=$(realpath "$b")/bin/ligar-headless
    [ -x "$headless" ] || { echo "$headless is missing: build first (cmake, ninja)" >&2; exit 1; }
    echo "ligar-headless of $b"
    for ore in 1 4; do
        printf 'key O\nwait %d\nkey x\nkey Esc\nkey s\nkey n\nkey x\n' $((ore * 3600000)) >"$lavoro/copione.txt"
        for traccia in "" "$lavoro/t.jsonl"; do
            misura=$(/usr/bin/time -f '%e %M' "$headless" --script "$lavoro/copione.txt" --dir "$lavoro/camp" \
                ${traccia:+--trace "$traccia"} 2>&1 >/dev/null | tail -n1)
            read -r secondi kb <<<"$misura"
            come="no trace:"
            [ -n "$traccia" ] && come="with a trace:"
            printf '  %d h of the clock, %-14s %6.2f s, %6.1f MB at most\n' "$ore" "$come" \
                "$secondi" "$(awk -v k="$kb" 'BEGIN { print k / 1024 }')"
            rm -f "$lavoro/t.jsonl"
        done
    done
done
