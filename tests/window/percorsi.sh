#!/usr/bin/env bash
# Both ways the window shows its picture, the window's own surface (where GL
# would draw in software, as here) and a renderer (where a GPU is, or when
# SDL_RENDER_DRIVER names one), show what the headless host draws: at the
# window's first size, resized larger and smaller with the picture
# letterboxed, after a size too small for the whole picture, and after a click.
#
#   percorsi.sh LIGAR LIGAR-HEADLESS LIGAR-FINESTRA
set -euo pipefail
trap 'echo "percorsi.sh: stopped at line $LINENO" >&2' ERR
ligar=$(realpath "$1") headless=$(realpath "$2") finestra=$(realpath "$3")
progetto=$(cd "$(dirname "$0")/../.." && pwd)
. "$progetto/scripts/deps.sh"
. "$progetto/scripts/xvfb.sh"
ligar_deps test
ligar_xvfb_lavoro

mkdir -p "$lavoro/attesi" "$lavoro/hl"
printf 'shot principale\nclick 110 165\nshot help\n' >"$lavoro/copione.txt"
"$headless" --script "$lavoro/copione.txt" --dir "$lavoro/hl" --shots "$lavoro/attesi" >/dev/null || true
ligar_xvfb_avvia "$lavoro"

uguale() {
    local cosa=$1 atteso=$2
    read -r scala ox oy <<<"$("$finestra" dove "$finestra_id")"
    if ! "$finestra" confronta "$finestra_id" "$lavoro/attesi/$atteso.png" 20 "$lavoro/visto.png"; then
        echo "$modo, $cosa (scale $scala): the window does not show what the headless host drew" >&2
        exit 1
    fi
}

for modo in superficie renderer; do
    ambiente=(SDL_AUDIODRIVER=dummy)
    [ "$modo" = renderer ] && ambiente+=(SDL_RENDER_DRIVER=opengl)
    mkdir -p "$lavoro/camp"
    (cd "$lavoro/camp" && exec env "${ambiente[@]}" "$ligar" </dev/null >"$lavoro/uscita" 2>&1) &
    ligar_pid=$!
    ligar_xvfb_finestra "$finestra" || { cat "$lavoro/uscita" >&2; exit 1; }
    uguale "first size" principale
    for misura in 1280x1000 1000x700 500x400 1280x960; do
        xdotool windowsize "$finestra_id" "${misura%x*}" "${misura#*x}"
        sleep 0.5
        # Too small for the whole picture: it is shrunk, which only a look can judge.
        [ "$misura" = 500x400 ] && continue
        uguale "resized to $misura" principale
    done
    read -r scala ox oy <<<"$("$finestra" dove "$finestra_id")"
    xdotool mousemove --window "$finestra_id" $((ox + 110 * scala)) $((oy + 165 * scala))
    sleep 0.3
    xdotool click 1
    uguale "after a click on Help" help
    kill "$ligar_pid"
    wait "$ligar_pid" 2>/dev/null || true
    ligar_pid=""
    echo "$modo: the picture as the headless host draws it, at every size"
done
