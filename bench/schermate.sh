#!/usr/bin/env bash
# Every screen in the real window, on a championship of 20 teams and 38
# rounds: the time from the key that asks for it to its whole picture, under
# an X server of its own (the window at scale 2 on its 1280 x 1024 screen).
#
#   bash bench/schermate.sh [BUILD_DIR [OTHER_BUILD_DIR...]] (default: build)
#
# Each build's ligar is measured in turn, by the first build's
# ligar-bench-schermate, SCHERMATE_PROVE tries a screen (default 10).
set -euo pipefail
cd "$(dirname "$0")/.."
prove=${SCHERMATE_PROVE:-10}
builds=()
for b in "${@:-build}"; do builds+=("$(realpath "$b")"); done
primo=${builds[0]}
banco=$primo/bin/ligar-bench-schermate finestra=$primo/bin/ligar-finestra esporta=$primo/bin/ligar-bench-esporta
. scripts/xvfb.sh
ligar_progs=()
for b in "${builds[@]}"; do ligar_progs+=("$b/bin/ligar"); done
ligar_xvfb_banco "${ligar_progs[@]}" "$banco" "$finestra" "$esporta"
ligar_xvfb_avvia "$lavoro"

# The championship "pieno": every match of 38 rounds played; each build
# starts from it as made (the program ended by a signal saves its work).
"$esporta" 1 "$lavoro/originale" >/dev/null
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
for b in "${builds[@]}"; do
    echo "ligar of $b"
    rm -rf "$lavoro/pieno"
    cp -r "$lavoro/originale" "$lavoro/pieno"
    (cd "$lavoro/pieno" && SDL_AUDIODRIVER=dummy exec "$b/bin/ligar" </dev/null >/dev/null 2>&1) &
    ligar_pid=$!
    ligar_xvfb_finestra "$finestra"
    sleep 4  # the title screen
    "$banco" "$finestra_id" "$lavoro/pieno" "$prove"
    kill "$ligar_pid"
    wait "$ligar_pid" 2>/dev/null || true
    ligar_pid=""
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
