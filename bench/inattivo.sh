#!/usr/bin/env bash
# What the real program costs while it waits for the user, beside the floor of
# an SDL2 window that does nothing (and one that only blinks a cell), and how
# soon a click or a key shows. Everything under an X server of its own, the
# window at the scale it takes there (2 on the 1280 x 1024 screen).
#
#   bash bench/inattivo.sh [BUILD_DIR [OTHER_BUILD_DIR...]]     (default: build)
#
# Each build's ligar is measured in turn, the same way, in the same run (an
# older build beside a newer one gives a before and an after). In each waiting
# state (main menu, help, standings, calendar view, a text field, the same
# field with the window unmapped) the CPU time
# of all the program's threads from /proc/PID/task/*/schedstat, and the times
# they were put on a CPU (wake-ups), over INATTIVO_SECONDI seconds (default
# 20), INATTIVO_GIRI times (default 3): min / median / max; the X server's
# own CPU beside it; resident memory and threads. Then INATTIVO_PROVE tries
# (default 40) at a random phase of each: a click on "Help" in the main menu,
# a click on "+" in the calendar view, a key in a text field, put in with
# XTest by the timing process and seen through XDamage.
#
#   bash bench/inattivo.sh --puntatore [BUILD_DIR...]
#
# The pointer moving instead: XTest moves it round a circle over an empty
# part of the window, INATTIVO_MOSSE times a second (default 100, a mouse's
# rate), and the floor's window and each build's at its main menu are
# measured still and under the same motion, with the wake-ups each move costs.
set -euo pipefail
cd "$(dirname "$0")/.."
puntatore=""
if [ "${1:-}" = --puntatore ]; then
    puntatore=1
    shift
fi
mosse=${INATTIVO_MOSSE:-100}
secondi=${INATTIVO_SECONDI:-20}
giri=${INATTIVO_GIRI:-3}
prove=${INATTIVO_PROVE:-40}
builds=()
for b in "${@:-build}"; do builds+=("$(realpath "$b")"); done
primo=${builds[0]}
pavimento=$primo/bin/ligar-bench-pavimento banco=$primo/bin/ligar-bench-tasti finestra=$primo/bin/ligar-finestra
. scripts/xvfb.sh
ligar_progs=()
for b in "${builds[@]}"; do ligar_progs+=("$b/bin/ligar"); done
ligar_xvfb_banco "${ligar_progs[@]}" "$pavimento" "$banco" "$finestra"
ligar_xvfb_avvia "$lavoro"
xvfb_misurato=$xvfb_pid

. bench/misura.sh

# misura_in_moto NAME PID WIN: the same figures with the pointer going round
# the middle of the right half of the main menu's panel, where nothing
# answers it; and what each move cost beyond the window at rest, from the
# medians of the two.
misura_in_moto() {
    local nome=$1 pid=$2 win=$3 f m
    misura "$nome, still" "$pid"
    f=$(cat "$lavoro/mediane")
    "$banco" giro "$win" 480 260 60 "$mosse" $((secondi * giri + 3)) >"$lavoro/giro.out" &
    local giro_pid=$!
    sleep 1
    misura "$nome, moving" "$pid"
    m=$(cat "$lavoro/mediane")
    kill "$giro_pid" 2>/dev/null || true
    wait "$giro_pid" 2>/dev/null || true
    awk -v f="$f" -v m="$m" -v hz="$mosse" 'BEGIN { split(f, a, " "); split(m, b, " ");
        printf "  %-14s %.2f wake-ups (%.2f from a sleep) and %.1f us of CPU per move (%d moves a second)\n",
            "each move", (b[2] - a[2]) / hz, (b[3] - a[3]) / hz, (b[1] - a[1]) / 100 * 1e6 / hz, hz }'
}

echo "${secondi} s x ${giri} per state, min / median / max; load before: $(cut -d' ' -f1-3 /proc/loadavg)"

if [ -n "$puntatore" ]; then
    echo "floor: an SDL2 window of 1280 x 960 in SDL_WaitEvent"
    "$pavimento" attesa 2 &
    ligar_pid=$!
    sleep 2
    pav_id=$(xdotool search --name '^Ligar pavimento$' | head -n1)
    misura_in_moto "floor" "$ligar_pid" "$pav_id"
    kill "$ligar_pid"
    wait "$ligar_pid" 2>/dev/null || true
    ligar_pid=""
    for b in "${builds[@]}"; do
        echo "ligar of $b, at the main menu"
        rm -rf "$lavoro/camp"
        mkdir -p "$lavoro/camp"
        (cd "$lavoro/camp" && SDL_AUDIODRIVER=dummy exec "$b/bin/ligar" </dev/null >/dev/null 2>&1) &
        ligar_pid=$!
        ligar_xvfb_finestra "$finestra"
        sleep 4  # the title screen
        misura_in_moto "main menu" "$ligar_pid" "$finestra_id"
        kill "$ligar_pid"
        wait "$ligar_pid" 2>/dev/null || true
        ligar_pid=""
    done
    echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
    exit 0
fi

echo "floor: an SDL2 window of 1280 x 960"
for modo in attesa lampeggio; do
    "$pavimento" "$modo" 2 &
    ligar_pid=$!
    sleep 2
    misura "$([ "$modo" = attesa ] && echo "SDL_WaitEvent" || echo "blinking cell")" "$ligar_pid"
    kill "$ligar_pid"
    wait "$ligar_pid" 2>/dev/null || true
    ligar_pid=""
done


for b in "${builds[@]}"; do
    echo "ligar of $b"
    rm -rf "$lavoro/camp"
    mkdir -p "$lavoro/camp"
    cp data/esempio/esempio.* "$lavoro/camp/"
    (cd "$lavoro/camp" && exec "$b/bin/ligar" </dev/null >/dev/null 2>&1) &
    ligar_pid=$!
    ligar_xvfb_finestra "$finestra"
    sleep 4  # the title screen
    misura "main menu" "$ligar_pid"
    ligar_xvfb_tasti f 1 Return  # loads the sample championship
    sleep 1
    ligar_xvfb_tasti h
    misura "help" "$ligar_pid"
    ligar_xvfb_tasti Escape c 2 1
    misura "standings" "$ligar_pid"
    ligar_xvfb_tasti Return v c
    misura "calendar view" "$ligar_pid"
    # The "+" pressed: its top left corner turns black; the cursor stays clear of it.
    "$banco" clic "$finestra_id" 545 170 520 150 3 3 "$prove" | sed 's/^/  "+" in the calendar view: /'
    ligar_xvfb_tasti Escape
    sleep 1
    "$banco" clic "$finestra_id" 150 170 40 150 3 3 "$prove" Escape | sed 's/^/  "Help" in the main menu: /'
    # A new championship of 20 teams, after leaving the loaded one unsaved, up
    # to its first team name field at (120, 455).
    ligar_xvfb_tasti g 1 n n BackSpace 2 0 Return Return n
    sleep 1
    misura "text field" "$ligar_pid"
    # The same field with the window unmapped, as a minimised one is: nobody
    # sees its cursor blink.
    xdotool windowunmap "$finestra_id"
    sleep 1
    misura "field, hidden" "$ligar_pid"
    xdotool windowmap "$finestra_id"
    sleep 1
    # With no window manager nobody gives it back the keyboard.
    xdotool windowfocus "$finestra_id"
    sleep 0.5
    "$banco" eco "$finestra_id" 120 455 "$prove" | sed 's/^/  a team name field: /'
    kill "$ligar_pid"
    wait "$ligar_pid" 2>/dev/null || true
    ligar_pid=""
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
