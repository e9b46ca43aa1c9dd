#!/usr/bin/env bash
# A signal that asks the program to end reaches it at once, even while its
# window sleeps with nothing due: in the main menu and in the calendar view
# it sleeps in the X server's connection with no timeout at all, in a text
# field between two blinks of the cursor. LIGAR-SVEGLIA is the real program
# whose SIGTERM handler only sets a flag and wakes the host, as a logout's
# handler must; it writes where it saw the flag and ends with 0.
#
#   sveglia.sh LIGAR-SVEGLIA LIGAR-FINESTRA
set -euo pipefail
trap 'echo "sveglia.sh: stopped at line $LINENO" >&2' ERR
sveglia=$(realpath "$1") finestra=$(realpath "$2")
progetto=$(cd "$(dirname "$0")/../.." && pwd)
. "$progetto/scripts/deps.sh"
. "$progetto/scripts/xvfb.sh"
ligar_deps test
ligar_xvfb_lavoro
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

# prova NAME SLEEPS KEY...: the keys to the state, then SIGTERM.
prova() {
    local nome=$1 profondo=$2
    shift 2
    rm -rf "$lavoro/camp"
    mkdir -p "$lavoro/camp"
    cp "$progetto"/data/esempio/esempio.* "$lavoro/camp/"
    (cd "$lavoro/camp" && SDL_AUDIODRIVER=dummy exec "$sveglia" </dev/null >"$lavoro/uscita" 2>&1) &
    ligar_pid=$!
    ligar_xvfb_finestra "$finestra"
    sleep 4  # the title screen
    ligar_xvfb_tasti "$@"
    sleep 1
    [ "$profondo" = si ] && dorme_senza_fine "$nome"
    kill -TERM "$ligar_pid"
    local i
    for i in $(seq 50); do
        kill -0 "$ligar_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$ligar_pid" 2>/dev/null; then
        echo "$nome: the program sleeps on after SIGTERM" >&2
        exit 1
    fi
    local codice=0
    wait "$ligar_pid" || codice=$?
    ligar_pid=""
    if [ "$codice" -ne 0 ] || [ ! -s "$lavoro/camp/svegliato" ]; then
        echo "$nome: exit code $codice, and the flag seen at: $(cat "$lavoro/camp/svegliato" 2>/dev/null)" >&2
        cat "$lavoro/uscita" >&2
        exit 1
    fi
    echo "$nome: SIGTERM seen at once (in $(cat "$lavoro/camp/svegliato"))"
}

prova "main menu" si
prova "calendar view" si f 1 Return v c
prova "text field" no g 1 n
