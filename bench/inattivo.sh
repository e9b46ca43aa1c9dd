#!/usr/bin/env bash
# What the real program costs while nobody uses it, and how soon a click shows.
# Starts ligar under an X server of its own, leaves it in the main menu for
# 10 s and prints its CPU time as a share of one core; then clicks "Help" a few
# times and prints how long the pressed button took to appear in the window.
#
#   bash bench/inattivo.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
ligar=$build/bin/ligar headless=$build/bin/ligar-headless finestra=$build/bin/ligar-finestra
. scripts/xvfb.sh
ligar_xvfb_banco "$ligar" "$headless" "$finestra"

# The main screen and the help menu as the program draws them.
mkdir -p "$lavoro/attesi" "$lavoro/hl"
printf 'shot principale\nclick 110 165\nshot help\nkey Esc\nshot ritorno\n' >"$lavoro/copione.txt"
"$headless" --script "$lavoro/copione.txt" --dir "$lavoro/hl" --shots "$lavoro/attesi" >/dev/null || true

ligar_xvfb_avvia "$lavoro"

mkdir -p "$lavoro/camp"
(cd "$lavoro/camp" && exec "$ligar" </dev/null >/dev/null 2>&1) &
ligar_pid=$!
ligar_xvfb_finestra "$finestra"
"$finestra" confronta "$finestra_id" "$lavoro/attesi/principale.png" 20 >/dev/null
sleep 1

cpu() { awk '{print $14 + $15}' "/proc/$ligar_pid/stat"; }
tick=$(getconf CLK_TCK)
prima=$(cpu)
sleep 10
dopo=$(cpu)
awk -v t=$((dopo - prima)) -v hz="$tick" 'BEGIN { printf "idle in the main menu: %.2f %% of one core over 10 s\n", t / hz / 10 * 100 }'

# Click-to-screen: from the start of xdotool's click to the first grab of the
# window that differs. Starting xdotool is part of it, measured alone below.
xdotool mousemove --window "$finestra_id" $((ox + 110 * scala)) $((oy + 165 * scala))
sleep 0.5
tempi=()
for _ in 1 2 3 4 5; do
    "$finestra" confronta "$finestra_id" "$lavoro/attesi/principale.png" 10 >/dev/null 2>&1 ||
        "$finestra" confronta "$finestra_id" "$lavoro/attesi/ritorno.png" 10 >/dev/null
    sleep 0.5
    tempi+=("$("$finestra" latenza "$finestra_id" 40 150 180 180)")
    "$finestra" confronta "$finestra_id" "$lavoro/attesi/help.png" 10 >/dev/null
    sleep 0.3
    xdotool key Escape
done
avvio=$( { time -p for _ in 1 2 3 4 5; do xdotool getmouselocation >/dev/null; done; } 2>&1 | awk '/^real/ { printf "%.1f", $2 * 1000 / 5 }')
printf 'click to pressed button on screen: %s ms (each run), of which starting xdotool about %s ms\n' "${tempi[*]}" "$avvio"
