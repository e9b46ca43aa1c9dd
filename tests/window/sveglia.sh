#!/usr/bin/env bash
# A logout reaches the program at once, even while its window sleeps with
# nothing due: in the main menu and in the calendar view it sleeps in the X
# server's connection with no timeout at all, in a text field between two
# blinks of the cursor. Each time a result has just been entered and not
# saved: after SIGTERM the program has ended with 128 + 15 and the result is
# in the recovery championship, as the program's own loader reads it.
#
#   sveglia.sh LIGAR LIGAR-FINESTRA LIGAR-ESPORTA LIGAR-HEADLESS
set -euo pipefail
trap 'echo "sveglia.sh: stopped at line $LINENO" >&2' ERR
ligar=$(realpath "$1") finestra=$(realpath "$2") esporta=$(realpath "$3") headless=$(realpath "$4")
progetto=$(cd "$(dirname "$0")/../.." && pwd)
. "$progetto/scripts/deps.sh"
. "$progetto/scripts/xvfb.sh"
ligar_deps test
ligar_xvfb_lavoro

# The main menu as the headless host draws it: the window shows it once the
# title screen is over, and keys typed before would be the title's.
mkdir -p "$lavoro/hl" "$lavoro/attesi"
printf 'shot principale\nkey Esc\nkey s\nkey n\nkey x\n' >"$lavoro/copione.txt"
"$headless" --script "$lavoro/copione.txt" --dir "$lavoro/hl" --shots "$lavoro/attesi" >/dev/null || {
    echo "the headless run ended with $?" >&2
    exit 1
}
ligar_xvfb_avvia "$lavoro"

# Whether the program's main thread sleeps in poll() with no timeout. Only
# x86-64 is read; elsewhere the sleep is taken on trust.
dorme_senza_fine() {
    [ "$(uname -m)" = x86_64 ] || return 0
    local i nr a b c
    for i in $(seq 40); do
        read -r nr a b c _ <"/proc/$ligar_pid/task/$ligar_pid/syscall" || true
        [ "$nr" = 7 ] && { [ "$c" = 0xffffffff ] || [ "$c" = 0xffffffffffffffff ]; } && return 0
        sleep 0.1
    done
    echo "$1: the program is not asleep without a timeout (syscall $nr $a $b $c)" >&2
    return 1
}

# prova NAME SLEEPS KEY...: the sample championship loaded, 4-3 entered for
# the first match of matchday 8, the keys to the state, then SIGTERM.
prova() {
    local nome=$1 profondo=$2
    shift 2
    rm -rf "$lavoro/camp"
    mkdir -p "$lavoro/camp"
    cp "$progetto"/data/esempio/esempio.* "$lavoro/camp/"
    (cd "$lavoro/camp" && SDL_AUDIODRIVER=dummy exec "$ligar" </dev/null >"$lavoro/uscita" 2>&1) &
    ligar_pid=$!
    ligar_xvfb_finestra "$finestra"
    if ! "$finestra" confronta "$finestra_id" "$lavoro/attesi/principale.png" 20 "$lavoro/visto.png"; then
        echo "$nome: the main menu did not come" >&2
        exit 1
    fi
    ligar_xvfb_tasti f 1 Return r 1 Return 4 Return 3 Return s "$@"
    sleep 1
    [ "$profondo" = si ] && dorme_senza_fine "$nome"
    kill -TERM "$ligar_pid"
    if ! ligar_xvfb_attendi_fine "$ligar_pid" 50; then
        echo "$nome: the program sleeps on after SIGTERM" >&2
        exit 1
    fi
    local codice=0
    wait "$ligar_pid" || codice=$?
    ligar_pid=""
    if [ "$codice" -ne 143 ]; then
        echo "$nome: exit code $codice instead of 143" >&2
        cat "$lavoro/uscita" >&2
        exit 1
    fi
    local riga
    riga=$("$esporta" -C "$lavoro/camp" recupero -f csv -t calendario | tr -d '\r' | grep '^8,1,' || true)
    if [ "$riga" != "8,1,Casalbruno,Borgo Nuovo,4-3,punteggio," ]; then
        echo "$nome: the recovery championship has matchday 8, match 1 as: ${riga:-nothing}" >&2
        ls -l "$lavoro/camp" >&2
        exit 1
    fi
    echo "$nome: SIGTERM seen at once, the result kept in the recovery championship"
}

prova "main menu" si Escape
prova "calendar view" si Escape v c
prova "text field" no
