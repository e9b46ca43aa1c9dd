#!/usr/bin/env bash
# Typing into the real program, under an X server of its own with an Italian
# keyboard: how many of ten letters typed without waiting reach a team name
# field at 10, 50 and 100 ms between keys, and how long a key takes from the
# X server to its character on the screen.
#
#   bash bench/tasti.sh [BUILD_DIR] [TRIES]      (default: build, 40)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
tentativi=${2:-40}
ligar=$build/bin/ligar finestra=$build/bin/ligar-finestra banco=$build/bin/ligar-bench-tasti
. scripts/xvfb.sh
ligar_xvfb_banco "$ligar" "$finestra" "$banco"
ligar_xvfb_avvia "$lavoro"
setxkbmap it

mkdir -p "$lavoro/camp"
(cd "$lavoro/camp" && SDL_AUDIODRIVER=dummy exec "$ligar" </dev/null >/dev/null 2>&1) &
ligar_pid=$!
ligar_xvfb_finestra "$finestra"
sleep 3  # the title screen

# To the first team name field of a new championship of 20 teams.
ligar_xvfb_tasti g 1 n BackSpace 2 0 Return Return n
sleep 1

# The name fields of the set-up are all at (120, 455).
campo_x=120 campo_y=455
dieci=abcdefghij
for passo in 10 50 100; do
    risultati=()
    for _ in 1 2 3; do
        visto=$("$banco" raffica "$finestra_id" $campo_x $campo_y "$passo" "$dieci")
        risultati+=("${#visto} ($visto)")
        # On to the next team's field; an empty one would ask to leave.
        if [ -n "$visto" ]; then
            ligar_xvfb_tasti Return
        fi
    done
    echo "ten letters at $passo ms: kept ${risultati[*]}"
done
"$banco" eco "$finestra_id" $campo_x $campo_y "$tentativi"
