#!/usr/bin/env bash
# The window as the desktop sees it, in a real X server with real X input:
# its icon; its title, which names the championship once it is loaded and
# once it is saved; F12, which writes the picture of the screen into the
# championships' folder, says so on the terminal and never reaches the
# program; F9, which publishes the championship in memory and gives the
# screen back as it was; and its size, remembered in XDG_CONFIG_HOME for the next start,
# where a broken or unfitting settings file means the first start's size.
#
#   scrivania.sh LIGAR LIGAR-HEADLESS LIGAR-FINESTRA
set -euo pipefail
trap 'echo "scrivania.sh: stopped at line $LINENO" >&2' ERR
ligar=$(realpath "$1") headless=$(realpath "$2") finestra=$(realpath "$3")
progetto=$(cd "$(dirname "$0")/../.." && pwd)
. "$progetto/scripts/deps.sh"
. "$progetto/scripts/xvfb.sh"
ligar_deps test
ligar_xvfb_lavoro
fallito() { echo "FAILED: $*" >&2; exit 1; }

camp="$lavoro/camp" conf="$XDG_CONFIG_HOME/ligar/finestra.conf" suono="$lavoro/suono.raw"
mkdir -p "$camp" "$lavoro/hl" "$lavoro/attesi"
cp "$progetto"/data/esempio/esempio.* "$camp/"
cp "$progetto"/data/esempio/esempio.* "$lavoro/hl/"

# The headless host's pictures of the main menu and of the sample just loaded.
printf 'shot principale\nkey f\nkey 1\nkey Enter\nshot caricato\nkey Esc\nkey s\nkey n\nkey x\n' >"$lavoro/copione.txt"
"$headless" --script "$lavoro/copione.txt" --dir "$lavoro/hl" --shots "$lavoro/attesi" >/dev/null ||
    fallito "the headless run ended with $?"

ligar_xvfb_avvia "$lavoro"

# The sound card is a file, so that what the program sounds can be checked;
# "sistema" leaves SDL to find the machine's own.
avvia() {
    local audio=(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$suono")
    [ "${1:-}" = sistema ] && audio=(-u SDL_AUDIODRIVER)
    (cd "$camp" && exec env "${audio[@]}" "$ligar" </dev/null >"$lavoro/uscita" 2>"$lavoro/errori") &
    ligar_pid=$!
    ligar_xvfb_finestra "$finestra" || { cat "$lavoro/uscita" "$lavoro/errori" >&2; exit 1; }
    # Keys typed during the title screen would be its own.
    "$finestra" confronta "$finestra_id" "$lavoro/attesi/principale.png" 20 "$lavoro/visto.png" ||
        fallito "the main menu did not come"
}
tasti() { ligar_xvfb_tasti "$@"; }
esci() {
    # No field opens on the way out, and the program keeps keys typed ahead
    # but in a field opened anew: the four keys go in one after the other,
    # and the wait is for the program to end.
    xdotool key --delay 50 Escape s n Return
    local codice=0
    wait "$ligar_pid" || codice=$?
    ligar_pid=""
    [ "$codice" -eq 0 ] || fallito "the program ended with $codice: $(cat "$lavoro/errori")"
}
misura() { xdotool getwindowgeometry "$finestra_id" | sed -n 's/^ *Geometry: //p'; }
titolo_atteso() {
    local atteso=$1 visto=""
    for _ in $(seq 50); do
        # What desktops show: the UTF-8 title.
        visto=$(LC_ALL=C.UTF-8 xprop -id "$finestra_id" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
        [ "$visto" = "$atteso" ] && return 0
        sleep 0.1
    done
    fallito "the title is \"$visto\" instead of \"$atteso\""
}
# Samples that are not silence, in what the sound card got since it was emptied.
suonato() { [ -s "$suono" ] && [ "$(tr -d '\0' <"$suono" | wc -c)" -gt 0 ]; }

# First start: no settings yet, the largest whole scale that fits.
avvia
[ "$(misura)" = 1280x960 ] || fallito "first start at $(misura) instead of 1280x960"
# The whole answer first: grep -q leaving early would end xprop on a broken pipe.
icona=$(xprop -id "$finestra_id" _NET_WM_ICON)
[[ $icona == *"64 x 64"* ]] || fallito "the window has no 64 x 64 icon"
titolo_atteso "Ligar"
tasti f 1 Return
titolo_atteso "Ligar — esempio"

# F12: a picture of the screen as the program drew it, the only PNG of the
# folder, named on the terminal; the program hears nothing of the key (in
# the main menu a key it does not know sounds the warning, as z does).
[ -e "$suono" ] && : >"$suono"
tasti F12
sleep 1
foto=$(cd "$camp" && ls ligar-*.png 2>/dev/null || true)
[ "$(wc -w <<<"$foto")" -eq 1 ] || fallito "F12 made \"$foto\" in the folder"
[[ "$foto" =~ ^ligar-[0-9]{8}-[0-9]{6}\.png$ ]] || fallito "the picture is named $foto"
grep -qxF "ligar: immagine dello schermo salvata in $camp/$foto" "$lavoro/uscita" ||
    fallito "the terminal says: $(cat "$lavoro/uscita")"
diversi=$(compare -metric AE "$camp/$foto" "$lavoro/attesi/caricato.png" null: 2>&1 || true)
[ "$diversi" = 0 ] || fallito "the picture differs from the headless host's in $diversi pixels"
! suonato || fallito "F12 reached the program, which sounded its warning"
tasti z
for _ in $(seq 30); do suonato && break; sleep 0.1; done
suonato || fallito "a key the menu does not know was not heard: the check of F12 proves nothing"
tasti F12
sleep 1
[ "$(cd "$camp" && ls ligar-*.png | wc -l)" -eq 2 ] || fallito "a second F12 did not make a second picture"

# F9: the championship in memory published into pubblicati/esempio/ with
# ligar-esporta's code, said on the terminal; a key takes the frame away and
# the screen comes back pixel for pixel as it was (F12's third picture).
tasti F9
pubblicati="$camp/pubblicati/esempio"
for _ in $(seq 50); do [ -s "$pubblicati/esempio.pdf" ] && break; sleep 0.1; done
for f in esempio.html esempio.png esempio.pdf; do
    [ -s "$pubblicati/$f" ] || fallito "F9 did not write $f: $(ls -la "$camp" "$pubblicati" 2>&1)"
done
for _ in $(seq 30); do grep -q "ligar: pubblicati" "$lavoro/uscita" && break; sleep 0.1; done
grep -qxF "ligar: pubblicati la pagina, l'immagine e il PDF in $pubblicati/" "$lavoro/uscita" ||
    fallito "the terminal says: $(cat "$lavoro/uscita")"
tasti Return
sleep 1
tasti F12
sleep 1
terza=$(cd "$camp" && ls -t ligar-*.png | head -1)
[ "$(cd "$camp" && ls ligar-*.png | wc -l)" -eq 3 ] || fallito "no picture of the screen after F9"
diversi=$(compare -metric AE "$camp/$terza" "$lavoro/attesi/caricato.png" null: 2>&1 || true)
[ "$diversi" = 0 ] || fallito "after F9 the screen differs from before in $diversi pixels"

# Saved under another name: the title follows.
tasti f 2
for _ in 1 2 3 4 5 6 7; do tasti BackSpace; done
tasti t o r n e o Return
titolo_atteso "Ligar — torneo"
[ -e "$camp/torneo.cal" ] || fallito "torneo was not saved"

# A size of the user's, kept at the exit and found at the next start.
xdotool windowsize "$finestra_id" 1000 800
sleep 0.5
esci
grep -qx "larghezza=1000" "$conf" && grep -qx "altezza=800" "$conf" && grep -qx "scala=1" "$conf" &&
    grep -qx "schermo_intero=0" "$conf" || fallito "the settings kept: $(cat "$conf" 2>&1)"
avvia
[ "$(misura)" = 1000x800 ] || fallito "restarted at $(misura) instead of 1000x800"
titolo_atteso "Ligar"
esci

# Settings that cannot be used: the first start's size, and settings of
# its own at the exit. A scale alone says the size.
casi=(
    "larghezza=tanta|1280x960"
    "larghezza=900|1280x960"
    "larghezza=9000\naltezza=7000|1280x960"
    "\x00\x01\x02|1280x960"
    "scala=1|640x480"
)
for caso in "${casi[@]}"; do
    IFS='|' read -r testo attesa <<<"$caso"
    printf "$testo\n" >"$conf"
    avvia
    [ "$(misura)" = "$attesa" ] || fallito "with the settings \"$testo\" the window opened at $(misura) instead of $attesa"
    esci
    grep -qx "larghezza=${attesa%x*}" "$conf" || fallito "after \"$testo\" the settings are: $(cat "$conf")"
done
# The machine's own sound: where there is no card, the program is silent on
# the terminal too (the sound library would list its search there).
avvia sistema
tasti z
sleep 1
esci
[ ! -s "$lavoro/errori" ] || fallito "a tone wrote on the terminal: $(head -n3 "$lavoro/errori")"
echo "title, icon, F12 and the remembered size; ${#casi[@]} unusable settings; a tone said nothing on the terminal"
