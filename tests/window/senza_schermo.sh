#!/usr/bin/env bash
# With no display the program says so on the terminal, in its own words and
# with the reason on standard error, and
# ends with exit code 1 at once: nobody is there to press the key it asks for
# when its input is not a terminal.
#
#   senza_schermo.sh LIGAR
set -uo pipefail
ligar=$(realpath "$1")
cartella=$(mktemp -d)
trap 'rm -rf "$cartella"' EXIT

inizio=$(date +%s%N)
(cd "$cartella" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$ligar" </dev/null >"$cartella/uscita" 2>"$cartella/errori")
codice=$?
ms=$(( ($(date +%s%N) - inizio) / 1000000 ))

errore=0
if [ "$codice" -ne 1 ]; then
    echo "exit code $codice instead of 1" >&2
    errore=1
fi
# The graphics library's own words for the error fill the first line.
if [ "$(wc -l <"$cartella/uscita")" -ne 1 ] ||
   ! head -n1 "$cartella/uscita" | grep -Eq '^Errore grafico: .+$' ||
   [ "$(tail -n1 "$cartella/uscita")" != "Premere un tasto per terminare..." ]; then
    echo "the terminal shows:" >&2
    cat "$cartella/uscita" >&2
    errore=1
fi
# Why, on standard error: no display is named.
if ! grep -q "^ligar: nessuno schermo: .*DISPLAY.*WAYLAND_DISPLAY" "$cartella/errori"; then
    echo "standard error does not say why:" >&2
    cat "$cartella/errori" >&2
    errore=1
fi
if [ "$ms" -gt 3000 ]; then
    echo "it took $ms ms to end" >&2
    errore=1
fi
[ "$errore" -eq 0 ] && echo "no display: both messages, exit code 1, in $ms ms"
exit "$errore"
