#!/usr/bin/env bash
# The manual pages of a companion command: man formats them without a warning,
# and each of them tells of every option the command's own help lists.
# manuali.sh PROGRAM PAGE...
set -euo pipefail
programma=$1
shift
opzioni=$("$programma" --help | grep -oE -- '--[a-z]+' | sort -u)
[ -n "$opzioni" ] || { echo "no option in the help"; exit 1; }
esito=0
for pagina in "$@"; do
    avvisi=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$pagina" 2>&1 >/dev/null)
    if [ -n "$avvisi" ]; then
        echo "$pagina:"
        echo "$avvisi"
        esito=1
    fi
    testo=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$pagina" 2>/dev/null)
    for o in $opzioni; do
        grep -qF -- "$o" <<<"$testo" || { echo "$pagina: $o is not told"; esito=1; }
    done
done
exit $esito
