#!/usr/bin/env bash
# A print server that answers a byte a second and never finishes, on
# 127.0.0.1, and the real program in a real window using it: "Stampa" asks
# the question once the look has run out its time, and after "s" an "n"
# counts at once, while the second look is still talking to the server, which
# then sees the program leave, long before that look would have given up by
# itself.
#
#   stampante_lenta.sh LIGAR LIGAR-HEADLESS LIGAR-FINESTRA CUPS-CLIENTE
set -euo pipefail
trap 'echo "stampante_lenta.sh: stopped at line $LINENO" >&2' ERR
ligar=$(realpath "$1") headless=$(realpath "$2") finestra=$(realpath "$3") cliente=$(realpath "$4")
progetto=$(cd "$(dirname "$0")/../.." && pwd)
. "$progetto/scripts/deps.sh"
. "$progetto/scripts/xvfb.sh"
ligar_deps test
ligar_xvfb_lavoro
server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; ligar_xvfb_finisci' EXIT
fallito() {
    echo "FAILED: $*" >&2
    echo "--- the server's log" >&2
    cat "$lavoro/gocce.log" >&2 || true
    exit 1
}
ms() { echo $(($(date +%s%N) / 1000000)); }

camp="$lavoro/camp"
mkdir -p "$camp" "$lavoro/hl" "$lavoro/attesi" "$lavoro/cups/etc" "$lavoro/cups/home"
cp "$progetto"/data/esempio/esempio.* "$camp/"
cp "$progetto"/data/esempio/esempio.* "$lavoro/hl/"

# What the window must show, as the headless host draws it with a printer
# switched off: the sample loaded, the question, and after "s" and "n" the
# main menu again.
printf '%s\n' 'shot principale' 'key f' 'key 1' 'key Enter' 'shot caricato' 'key S' 'shot domanda' \
    'key s' 'key n' 'shot rinuncia' 'key Esc' 'key s' 'key n' 'key x' >"$lavoro/copione.txt"
"$headless" --script "$lavoro/copione.txt" --dir "$lavoro/hl" --shots "$lavoro/attesi" \
    --printer-status offline >/dev/null || fallito "the headless run ended with $?"

"$cliente" gocciola "$lavoro/gocce.log" >"$lavoro/porta" &
server_pid=$!
for _ in $(seq 100); do
    [ -s "$lavoro/porta" ] && break
    sleep 0.1
done
porta=$(head -n1 "$lavoro/porta")
[ -n "$porta" ] || fallito "the trickling server did not start"
# The line of the log for connection N, waited for up to TENTHS tenths of a second.
riga() {
    local cosa=$1 n=$2 decimi=$3 _
    for _ in $(seq "$decimi"); do
        grep -q "^$cosa $n\b" "$lavoro/gocce.log" && break
        sleep 0.1
    done
    grep "^$cosa $n\b" "$lavoro/gocce.log" || true
}

ligar_xvfb_avvia "$lavoro"
# Our server is the only one the program knows of: nothing of this machine's.
(cd "$camp" && exec env -u LPDEST -u PRINTER SDL_AUDIODRIVER=dummy CUPS_SERVER="127.0.0.1:$porta" \
    CUPS_SERVERROOT="$lavoro/cups/etc" HOME="$lavoro/cups/home" "$ligar" </dev/null >"$lavoro/uscita" 2>&1) &
ligar_pid=$!
ligar_xvfb_finestra "$finestra" || { cat "$lavoro/uscita" >&2; exit 1; }
vede() { "$finestra" confronta "$finestra_id" "$lavoro/attesi/$1.png" "$2" "$lavoro/visto-$1.png"; }
vede principale 20 || fallito "the main menu did not come"
ligar_xvfb_tasti f 1 Return
vede caricato 20 || fallito "the sample was not loaded"

# The first look runs out its time against a server that never finishes.
t0=$(ms)
xdotool key S
vede domanda 60 || fallito "the question never came"
t_domanda=$(($(ms) - t0))
prima=$(riga lasciata 1 50)
[ -n "$prima" ] || fallito "the question came while the first look was still talking to the server"
durata_prima=${prima##* }
echo "\"Stampa\" to the question: $t_domanda ms; the first look left the server after $durata_prima ms"

# "s": the second look is under way when "n" is typed.
xdotool key s
[ -n "$(riga aperta 2 200)" ] || fallito "\"s\" did not ask the printer again"
t0=$(ms)
xdotool key n
vede rinuncia 60 || fallito "\"n\" did not give the question up"
t_rinuncia=$(($(ms) - t0))
seconda=$(riga lasciata 2 600)
[ -n "$seconda" ] || fallito "the second look never left the server"
durata_seconda=${seconda##* }
echo "\"n\" to the main menu: $t_rinuncia ms; the second look left the server after $durata_seconda ms"
# Held behind the look, the answer would have counted only once the look ran
# out its time, as long as the first one took.
[ "$durata_seconda" -lt $((durata_prima / 2)) ] ||
    fallito "the second look ran for $durata_seconda ms, as if \"n\" had waited for it (the first ran $durata_prima ms)"
grep -q "^finita" "$lavoro/gocce.log" && fallito "a look ran as long as the server talked"

ligar_xvfb_tasti Escape s n x
ligar_xvfb_attendi_fine "$ligar_pid" 100 || fallito "the program is still running after the last key"
codice=0
wait "$ligar_pid" || codice=$?
ligar_pid=""
[ "$codice" = 0 ] || { cat "$lavoro/uscita" >&2; fallito "the program ended with $codice"; }
grep -q "stampante non disponibile: il server di stampa non risponde" "$lavoro/uscita" ||
    fallito "the terminal was not told why the printer is not available: $(cat "$lavoro/uscita")"
echo "the question came after the look's time, and its answer counted at once"
