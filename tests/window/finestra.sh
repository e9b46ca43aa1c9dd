#!/usr/bin/env bash
# The real program in a real window: an X server of our own, real X input
# events from xdotool, and after every step the window compared, logical pixel
# by logical pixel, with what the headless host draws for the same steps.
#
#   finestra.sh LIGAR LIGAR-HEADLESS LIGAR-FINESTRA
set -euo pipefail
trap 'echo "finestra.sh: stopped at line $LINENO" >&2' ERR
ligar=$(realpath "$1") headless=$(realpath "$2") finestra=$(realpath "$3")

# What the test needs of the system, installed when it is missing.
progetto=$(cd "$(dirname "$0")/../.." && pwd)
. "$progetto/scripts/deps.sh"
. "$progetto/scripts/xvfb.sh"
ligar_deps test

ligar_xvfb_lavoro

# The steps: what the headless script does, the same done to the window, and
# "suono" when the step must be heard. Real actions: click X Y (a left click at
# a picture pixel), key KEYSYM..., type TEXT, chiudi (a close request, as the
# window manager sends it).
passi=(
    "|"
    "click 110 165|click 110 165"            # "Help"
    "key Esc|key Escape"                     # back to the main menu
    "key Esc|chiudi"                         # the close button asks before leaving
    "key n|key n"                            # ... and "n" stays
    # An accented letter typed into a team name field of a new championship
    # arrives as its code page 437 byte, which the field refuses with its
    # warning (only 32 to 126 enter a text): the field stays as the headless
    # host leaves it, and the refusal is heard.
    "key G|key G"
    "key 1|key 1"
    "key n|key n"
    "type 4|type 4"
    "key Enter|key Return"
    "key Enter|key Return"
    "key n|key n"
    "type è|type è|suono"
    "key Enter|key Return"                   # an empty name: "Vuoi uscire ? [s/n]"
    "key s|key s"
    # Leaving: the exit question, no save, the closing plate, a key.
    "key Esc|key Escape"
    "key s|key s"
    "key n|key n"
)
finale_headless="key Enter"
finale_vero="key Return"

# The headless rendering of every step.
mkdir -p "$lavoro/attesi" "$lavoro/hl"
{
    for i in "${!passi[@]}"; do
        IFS='|' read -r riga _ <<<"${passi[$i]}"
        [ -n "$riga" ] && echo "$riga"
        echo "shot passo$i"
    done
    echo "$finale_headless"
} > "$lavoro/copione.txt"
codice=0
"$headless" --script "$lavoro/copione.txt" --dir "$lavoro/hl" --shots "$lavoro/attesi" >/dev/null || codice=$?
if [ "$codice" -ne 0 ]; then
    echo "the headless run of the steps ended with $codice instead of 0" >&2
    exit 1
fi

ligar_xvfb_avvia "$lavoro"
# An Italian keyboard, as the program's users have: the accented letters are
# on keys of their own, so xdotool types them without remapping a key for a
# moment (which a busy program may read after the mapping is gone again).
setxkbmap it

mkdir -p "$lavoro/camp"
# The sound card is a file, so that what the program sounds can be checked;
# an interrupt does to it what it does by default, unless the program says otherwise.
suono="$lavoro/suono.raw"
(cd "$lavoro/camp" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$suono" exec env --default-signal=INT "$ligar" </dev/null >"$lavoro/ligar.out" 2>&1) &
ligar_pid=$!

finestra_id=""
for _ in $(seq 200); do
    finestra_id=$(xdotool search --name '^Ligar$' 2>/dev/null | head -n1 || true)
    [ -n "$finestra_id" ] && break
    sleep 0.1
done
[ -n "$finestra_id" ] || { echo "no window titled Ligar appeared" >&2; cat "$lavoro/ligar.out" >&2; exit 1; }
dove=$("$finestra" dove "$finestra_id")
read -r scala ox oy <<<"$dove"
echo "window $finestra_id at scale $scala"

# The program puts the pointer in the middle of the picture; ours goes there
# too, so that the cursor it draws is where the comparison leaves it out.
xdotool mousemove --window "$finestra_id" $((ox + 320 * scala)) $((oy + 240 * scala))

fai() {
    local azione=$1
    set -- $azione
    case ${1:-} in
        "") ;;
        click)
            xdotool mousemove --window "$finestra_id" $((ox + $2 * scala + scala / 2)) $((oy + $3 * scala + scala / 2))
            sleep 0.05
            xdotool click 1 ;;
        key) shift; xdotool key "$@" ;;
        type) xdotool type -- "${azione#type }" ;;
        chiudi) "$finestra" chiudi "$finestra_id" ;;
        *) echo "unknown action $azione" >&2; exit 2 ;;
    esac
}

# Samples that are not silence, in what the sound card got since it was emptied.
suonato() { [ -s "$suono" ] && [ "$(tr -d '\0' <"$suono" | wc -c)" -gt 0 ]; }

for i in "${!passi[@]}"; do
    IFS='|' read -r _ azione verifica <<<"${passi[$i]}"
    # A patient typist: the program drops keys typed while it is busy (a
    # field takes one key per blink of its cursor), so each step waits
    # until the last one is surely over, also when the screen did not change.
    sleep 0.5
    [ "$verifica" = suono ] && [ -e "$suono" ] && : >"$suono"
    fai "$azione"
    if ! "$finestra" confronta "$finestra_id" "$lavoro/attesi/passo$i.png" 20 "$lavoro/visto$i.png"; then
        echo "step $i (${passi[$i]}): the window does not show what the headless host drew" >&2
        if [ -n "${LIGAR_FINESTRA_RESTI:-}" ]; then
            mkdir -p "$LIGAR_FINESTRA_RESTI"
            cp "$lavoro/attesi/passo$i.png" "$lavoro/visto$i.png" "$LIGAR_FINESTRA_RESTI/"
        fi
        exit 1
    fi
    if [ "$i" -eq 0 ]; then
        # An interrupt from a terminal must not end the program.
        kill -INT "$ligar_pid"
        sleep 0.3
        kill -0 "$ligar_pid" 2>/dev/null || { echo "SIGINT ended the program" >&2; exit 1; }
    fi
    if [ "$verifica" = suono ]; then
        for _ in $(seq 30); do
            suonato && break
            sleep 0.1
        done
        suonato || { echo "step $i (${passi[$i]}): nothing was heard" >&2; exit 1; }
    fi
done
sleep 0.5
fai "$finale_vero"

for _ in $(seq 100); do
    kill -0 "$ligar_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$ligar_pid" 2>/dev/null; then
    echo "the program is still running after the last key" >&2
    exit 1
fi
codice=0
wait "$ligar_pid" || codice=$?
ligar_pid=""
if [ "$codice" -ne 0 ]; then
    echo "the program ended with exit code $codice instead of 0" >&2
    cat "$lavoro/ligar.out" >&2
    exit 1
fi
echo "${#passi[@]} steps shown as the headless host draws them; exit code 0"
