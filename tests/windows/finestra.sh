#!/usr/bin/env bash
# The Windows program in a real window: Wine on an X server of our own, real
# X input from xdotool as a person types and clicks, and after every step the
# window compared, logical pixel by logical pixel, with what the headless host
# of the Linux build draws for the same steps. Two Italian towns typed at
# 10 ms a key into a new championship, its round and a result entered, saved
# and the program closed by its close button; started again at the size it
# left remembered (made larger: the picture at twice its size), loaded, and
# the three files byte for byte those the Linux build saves for the same
# keys; F12's picture of the main screen; and the session's end, which keeps
# the work in memory as the recovery championship, as a signal does on Linux.
#
#   finestra.sh LIGAR.EXE LIGAR-HEADLESS LIGAR-FINESTRA
#
# Wine's prefix for these windows is made once per build folder (beside the
# program, in wine-finestra/) and only ever used by this test, one run at a time.
set -euo pipefail
trap 'echo "finestra.sh: stopped at line $LINENO" >&2' ERR
exe=$(realpath "$1") headless=$(realpath "$2") finestra=$(realpath "$3")
progetto=$(cd "$(dirname "$0")/../.." && pwd)
. "$progetto/scripts/deps.sh"
. "$progetto/scripts/xvfb.sh"
ligar_deps test
fallito() { echo "FAILED: $*" >&2; exit 1; }

export WINEPREFIX=${LIGAR_WINEPREFIX_FINESTRA:-$(dirname "$exe")/../wine-finestra}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The window test keeps no settings of the Linux host's.
unset XDG_CONFIG_HOME XDG_STATE_HOME LIGAR_CARTELLA
ligar_xvfb_lavoro
fine() {
    # Wine's server outlives its programs a while: it goes with our X server.
    [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
    ligar_xvfb_finisci
}
trap fine EXIT

# The steps: what the headless script does, the same done to the window, and
# "cursore" when the step ends in a field on a coloured frame, "suono" when
# the step must be heard.
# Real actions: click X Y (a left click at a picture pixel), key KEYSYM...,
# type TEXT (10 ms a key), chiudi (the close button, as the window manager
# sends it), F12 (the picture of the screen), schermo_intero (full screen and
# back).
primo=(
    "|"
    "|F12"
    "key G|key G"
    "key 1|key 1"
    "key n|key n"                    # no archive
    "type 2|type 2"
    "key Enter|key Return"
    "key Enter|key Return"           # 3 points for a win
    "key n|key n"                    # no highlighted team
    "type Forlì|type Forlì"
    "type £|type £|suono"            # refused with the warning, heard
    "key Enter|key Return"
    "type Cantù|type Cantù"
    "key Enter|key Return"
    "key s|key s"                    # Confermi le squadre ?
    "key n|key n"                    # no archive
    "key n|key n"                    # Calendario automatico ? By hand
    "click 100 152|click 100 152"    # Forlì at home
    "click 100 165|click 100 165"    # Cantù away
    "key s|key s"                    # Confermi gli incontri ?
    "key s|key s"                    # Vuoi continuare ?
    "key s|key s"                    # the second leg mirrored
    "key r|key r"                    # the first matchday's result, 2-1
    "key 1|key 1"
    "key Enter|key Return"
    "type 2|type 2"
    "key Enter|key Return"
    "type 1|type 1"
    "key Enter|key Return"
    "key s|key s"
    "key Esc|key Escape"
    "key f|key f"
    "key 2|key 2|cursore"            # Salva: the "File :" field on green
    "type italia|type italia|cursore"
    "key Enter|key Return"
    "key Esc|chiudi"                 # the close button asks before leaving
    "key s|key s"
    "key n|key n"
)
secondo=(
    "|"
    "|schermo_intero"                # F11 and Alt+Enter, there and back
    "key f|key f"
    "key 1|key 1"
    "key Enter|key Return"           # the first listed: italia
    "key Esc|key Escape"
    "key s|key s"
    "key n|key n"
)

mkdir -p "$lavoro/camp" "$lavoro/hl"
# copione FILE STEP...: the headless script of the steps, a shot after each.
copione() {
    local file=$1 i riga
    shift
    {
        i=0
        for passo in "$@"; do
            IFS='|' read -r riga _ verifica <<<"$passo"
            [ -n "$riga" ] && echo "$riga"
            # Such a field shows its cursor's cell light grey only once the
            # cursor has blinked: the picture for the window is taken then.
            [ "$verifica" = cursore ] && echo "wait 150"
            echo "shot passo$i"
            i=$((i + 1))
        done
        echo "key Enter"
    } >"$file"
}
copione "$lavoro/primo.txt" "${primo[@]}"
copione "$lavoro/secondo.txt" "${secondo[@]}"
for giro in primo secondo; do
    mkdir -p "$lavoro/attesi_$giro"
    "$headless" --script "$lavoro/$giro.txt" --dir "$lavoro/hl" --shots "$lavoro/attesi_$giro" >/dev/null ||
        fallito "the headless run of the $giro start ended with $?"
done

ligar_xvfb_avvia "$lavoro"
# An Italian keyboard, as the program's users have: the accented letters are
# on keys of their own.
setxkbmap it
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    wineserver -w
fi

# The sound card is a file, through Wine's ALSA driver, so that what the
# program sounds can be checked.
suono="$lavoro/suono.raw"
mkdir -p "$lavoro/casa"
printf 'pcm.!default {\n  type file\n  slave.pcm "null"\n  file "%s"\n  format "raw"\n}\n' "$suono" >"$lavoro/casa/.asoundrc"
# Samples that are not silence, in what the sound card got since it was emptied.
suonato() { [ -s "$suono" ] && [ "$(tr -d '\0' <"$suono" | wc -c)" -gt 0 ]; }

avvia() {
    # Started elsewhere, as from the Start menu: it goes to its folder itself.
    (cd "$lavoro" && HOME="$lavoro/casa" LIGAR_CARTELLA="$(winepath -w "$lavoro/camp")" exec wine "$exe" \
        </dev/null >"$lavoro/uscita" 2>"$lavoro/errori") &
    ligar_pid=$!
    ligar_xvfb_finestra "$finestra" || { cat "$lavoro/uscita" "$lavoro/errori" >&2; exit 1; }
    xdotool windowfocus "$finestra_id"
}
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
        type) xdotool type --delay 10 -- "${azione#type }" ;;
        chiudi) "$finestra" chiudi "$finestra_id" ;;
        F12) xdotool key F12 ;;
        schermo_intero)
            xdotool key F11
            misura_attesa 1280x1024 || fallito "F11 did not make the window the whole screen"
            xdotool key alt+Return
            misura_attesa 1280x960 || fallito "Alt+Enter did not give the window back its size" ;;
        *) echo "unknown action $azione" >&2; exit 2 ;;
    esac
}
# misura_attesa WxH: whether the window comes to that size within 5 s.
misura_attesa() {
    for _ in $(seq 50); do
        [ "$(xdotool getwindowgeometry "$finestra_id" | sed -n 's/^ *Geometry: //p')" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}
# passi GIRO STEP...: each step done to the window, which must then show
# what the headless host drew.
passi() {
    local giro=$1 i=0 azione verifica
    shift
    for passo in "$@"; do
        IFS='|' read -r _ azione verifica <<<"$passo"
        # The team picker looks at the mouse only 300 ms after a pick.
        sleep 0.5
        [ "$verifica" = suono ] && [ -e "$suono" ] && : >"$suono"
        fai "$azione"
        if ! "$finestra" confronta "$finestra_id" "$lavoro/attesi_$giro/passo$i.png" 20 "$lavoro/visto.png"; then
            [ -n "${LIGAR_FINESTRA_RESTI:-}" ] && mkdir -p "$LIGAR_FINESTRA_RESTI" &&
                cp "$lavoro/attesi_$giro/passo$i.png" "$lavoro/visto.png" "$LIGAR_FINESTRA_RESTI/"
            fallito "$giro start, step $i ($passo): the window does not show what the headless host drew"
        fi
        if [ "$verifica" = suono ]; then
            for _ in $(seq 30); do
                suonato && break
                sleep 0.1
            done
            suonato || fallito "$giro start, step $i ($passo): nothing was heard"
        fi
        i=$((i + 1))
    done
    sleep 0.5
    fai "key Return"
    ligar_xvfb_attendi_fine "$ligar_pid" 100 || fallito "$giro start: the program is still running after the last key"
    local codice=0
    wait "$ligar_pid" || codice=$?
    ligar_pid=""
    [ "$codice" -eq 0 ] || fallito "$giro start: exit code $codice: $(cat "$lavoro/errori")"
}

# The prefix outlives a run: the first start is a first start again.
find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Ligar/finestra.conf' -delete 2>/dev/null || true
avvia
[ "$scala" = 1 ] || fallito "first start at scale $scala: the 1280 x 1024 screen takes no more than 1 with a frame"
passi primo "${primo[@]}"

# F12: the main screen as the program drew it, in the championships' folder.
foto=$(ls "$lavoro/camp"/ligar-*.png 2>/dev/null || true)
[ "$(echo "$foto" | grep -c .)" = 1 ] || fallito "F12 left \"$foto\" instead of one picture"
[ "$(compare -metric AE "$foto" "$lavoro/attesi_primo/passo1.png" null: 2>&1)" = 0 ] ||
    fallito "F12's picture is not the headless host's main screen"
rm -f "$foto"
grep -q "immagine dello schermo salvata in .*ligar-.*\.png" "$lavoro/uscita" ||
    fallito "F12's picture was not said: $(cat "$lavoro/uscita")"

# The window's size is kept in the user's application data: made larger,
# the next start shows the picture at twice its size.
conf=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Ligar/finestra.conf' 2>/dev/null | head -n1)
[ -n "$conf" ] || fallito "no finestra.conf in %APPDATA%\\Ligar"
grep -qx "larghezza=640" "$conf" || fallito "finestra.conf does not keep the window's width: $(cat "$conf")"
printf 'larghezza=1280\naltezza=960\nscala=2\nschermo_intero=0\n' >"$conf"

avvia
[ "$scala" = 2 ] || fallito "second start at scale $scala instead of the remembered 2"
passi secondo "${secondo[@]}"

for f in italia.rsl italia.cal italia.rec; do
    cmp "$lavoro/camp/$f" "$lavoro/hl/$f" || fallito "$f is not what the Linux build saves for the same keys"
done
echo "a championship typed, saved and loaded in the Windows window: files and ${#primo[@]} + ${#secondo[@]} pictures as the Linux build's"

# The session's end in the middle of the work: a result entered and not
# saved is kept as the recovery championship, and the program ends.
avvia
"$finestra" confronta "$finestra_id" "$lavoro/attesi_secondo/passo0.png" 20 "$lavoro/visto.png" ||
    fallito "the third start's main menu did not come"
ligar_xvfb_tasti f 1 Return r 1 Return 3 Return 0 Return s
sleep 1
wineboot -e
ligar_xvfb_attendi_fine "$ligar_pid" 100 || fallito "the program runs on after the session's end"
codice=0
wait "$ligar_pid" || codice=$?
ligar_pid=""
[ "$codice" -eq 143 ] || fallito "exit code $codice at the session's end instead of 143, as at a SIGTERM"
for f in recupero.rsl recupero.cal recupero.rec .recupero.origine; do
    [ -f "$lavoro/camp/$f" ] || fallito "the session's end left no $f"
done
cmp -s "$lavoro/camp/recupero.cal" "$lavoro/camp/italia.cal" || fallito "the recovery is not italia's calendar"
! cmp -s "$lavoro/camp/recupero.rsl" "$lavoro/camp/italia.rsl" || fallito "the recovery lacks the result entered"
echo "the session's end kept the result entered as the recovery championship"
