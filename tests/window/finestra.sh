#!/usr/bin/env bash
# The real program in a real window: an X server of our own, real X input
# events from xdotool, and after every step the window compared, logical pixel
# by logical pixel, with what the headless host draws for the same steps.
# Italian team names are typed on an Italian keyboard, saved, loaded again
# and printed through a CUPS server of our own.
#
#   finestra.sh LIGAR LIGAR-HEADLESS LIGAR-FINESTRA [CUPS-CLIENTE]
# Exit 0 passed, 1 failed, 77 skipped: all but the printing passed, and the
# printing could not run here.
set -euo pipefail
trap 'echo "finestra.sh: stopped at line $LINENO" >&2' ERR
ligar=$(realpath "$1") headless=$(realpath "$2") finestra=$(realpath "$3")
cliente=${4:+$(realpath "$4")}

# What the test needs of the system, installed when it is missing.
progetto=$(cd "$(dirname "$0")/../.." && pwd)
. "$progetto/scripts/deps.sh"
. "$progetto/scripts/xvfb.sh"
. "$progetto/scripts/cupsd.sh"
ligar_deps test

ligar_xvfb_lavoro
trap 'ligar_cupsd_ferma; ligar_xvfb_finisci' EXIT

# A printer for the program: a queue of our own server that keeps every job
# it gets (into /dev/null, so no driver is needed). cupsd runs only as root.
# Without it the rest runs all the same, and the test then says it was
# skipped: a window that passed without printing has not passed this test.
server="" senza_stampa=""
if [ "$(id -u)" != 0 ]; then
    senza_stampa="cupsd needs root"
elif [ -z "$cliente" ]; then
    senza_stampa="no cups_cliente to find it a port"
else
    ligar_cupsd_file_device=Yes
    ligar_cupsd_server "$lavoro/cups" "$cliente" && server=$cupsd_server ||
        senza_stampa="cupsd ($ligar_cupsd) does not start: $(tail -n1 "$lavoro/cups/log/cupsd.out" 2>/dev/null)"
fi
if [ -n "$server" ]; then
    mkdir -p "$lavoro/cups/home"
    lpadmin -h "$server" -p ligar_finestra -v file:///dev/null -E 2>/dev/null
    lpadmin -h "$server" -d ligar_finestra
else
    echo "printing through CUPS cannot run ($senza_stampa); the rest runs" >&2
fi

# The steps: what the headless script does, the same done to the window, and
# "suono" when the step must be heard, "cursore" when it ends in a field on
# a coloured frame. Real actions: click X Y (a left click at
# a picture pixel), key KEYSYM..., type TEXT, chiudi (a close request, as the
# window manager sends it).
passi=(
    "|"
    "click 110 165|click 110 165"            # "Help"
    "key Esc|key Escape"                     # back to the main menu
    "key Esc|chiudi"                         # the close button asks before leaving
    "key n|key n"                            # ... and "n" stays
    # A championship of two Italian towns, their accented letters typed on
    # keys of their own; a pound sign is refused with the warning, heard.
    "key G|key G"
    "key 1|key 1"
    "key n|key n"                            # no archive
    "type 2|type 2"
    "key Enter|key Return"
    "key Enter|key Return"                   # 3 points for a win
    "key n|key n"                            # no highlighted team
    "type Forlì|type Forlì"
    "type £|type £|suono"
    "key Enter|key Return"
    "type Cantù|type Cantù"
    "key Enter|key Return"
    "key s|key s"                            # Confermi le squadre ?
    "key n|key n"                            # no archive
    "key n|key n"                            # Calendario automatico ? By hand
    "click 100 152|click 100 152"            # Forlì at home
    "click 100 165|click 100 165"            # Cantù away
    "key s|key s"                            # Confermi gli incontri ?
    "key s|key s"                            # Vuoi continuare ?
    "key s|key s"                            # the second leg mirrored
    "key f|key f"
    "key 2|key 2|cursore"                    # 2) Salva: the "File :" field on green
    "type italia|type italia|cursore"
    "key Enter|key Return"                   # saved
    # A new championship left at its first name empties the memory...
    "key G|key G"
    "key 1|key 1"
    "key n|key n"                            # Vuoi salvare i dati ?
    "key n|key n"
    "type 2|type 2"
    "key Enter|key Return"
    "key Enter|key Return"
    "key n|key n"
    "key Enter|key Return"                   # an empty name: "Vuoi uscire ? [s/n]"
    "key s|key s"
    # ... so that the championship printed next is the one loaded from its files.
    "key f|key f"
    "key 1|key 1"
    "key Enter|key Return"                   # the first listed: italia
)
if [ -n "$server" ]; then
    passi+=(
        "key S|key S"
        "key 1|key 1"                        # 1) Elenco squadre
    )
fi
passi+=(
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
        IFS='|' read -r riga _ verifica <<<"${passi[$i]}"
        [ -n "$riga" ] && echo "$riga"
        # A field on a coloured frame shows its cursor's cell light grey only
        # once the cursor has blinked: the picture for the window is taken then.
        [ "$verifica" = cursore ] && echo "wait 150"
        echo "shot passo$i"
    done
    echo "$finale_headless"
} > "$lavoro/copione.txt"
codice=0
"$headless" --script "$lavoro/copione.txt" --dir "$lavoro/hl" --shots "$lavoro/attesi" \
    --printer "$lavoro/stampa-hl" >/dev/null || codice=$?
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
# The printer is our server's default queue, and nothing of this machine's.
stampante=()
[ -n "$server" ] && stampante=(CUPS_SERVER="$server" CUPS_SERVERROOT="$lavoro/cups/etc" HOME="$lavoro/cups/home")
(cd "$lavoro/camp" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$suono" exec env --default-signal=INT -u LPDEST -u PRINTER \
    "${stampante[@]}" "$ligar" </dev/null >"$lavoro/ligar.out" 2>&1) &
ligar_pid=$!

ligar_xvfb_finestra "$finestra" || { cat "$lavoro/ligar.out" >&2; exit 1; }
echo "window $finestra_id at scale $scala"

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
    # Each step waits until the last one is surely over, also when the
    # screen did not change: the team picker looks at the mouse only 300 ms
    # after a pick, and a click before it would pick the last place again.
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

if ! ligar_xvfb_attendi_fine "$ligar_pid" 100; then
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

# The names as the program keeps them: code page 437 bytes in the saved files.
for nome in Forlì Cantù; do
    byte=$(printf '%s' "$nome" | iconv -f UTF-8 -t CP437)
    LC_ALL=C grep -qF "$byte" "$lavoro/camp/italia.cal" ||
        { echo "italia.cal does not hold $nome in code page 437" >&2; exit 1; }
done

# What the server kept is the report the headless host printed, as UTF-8.
if [ -n "$server" ]; then
    for _ in $(seq 100); do
        [ -z "$(lpstat -h "$server" -o 2>/dev/null)" ] && break
        sleep 0.1
    done
    lavoro_stampa=$(ls "$lavoro"/cups/spool/d*-001 2>/dev/null | head -n1)
    [ -n "$lavoro_stampa" ] || { echo "the CUPS server kept no job" >&2; exit 1; }
    for nome in Forlì Cantù; do
        grep -qF "$nome" "$lavoro_stampa" || { echo "the printed job lacks $nome:" >&2; cat "$lavoro_stampa" >&2; exit 1; }
    done
    # The report ends its lines with both bytes; a job ends them with one.
    if ! cmp -s <(iconv -f CP437 -t UTF-8 "$lavoro/stampa-hl" | tr -d '\r') "$lavoro_stampa"; then
        echo "the printed job is not the headless host's report:" >&2
        diff <(iconv -f CP437 -t UTF-8 "$lavoro/stampa-hl" | tr -d '\r' | cat -A) <(cat -A "$lavoro_stampa") | head -20 >&2
        exit 1
    fi
    echo "the team list printed through CUPS as UTF-8, Forlì and Cantù in it"
fi
echo "${#passi[@]} steps shown as the headless host draws them; exit code 0"
if [ -n "$senza_stampa" ]; then
    echo "SKIP: printing through CUPS did not run ($senza_stampa)"
    exit 77
fi
