#!/usr/bin/env bash
# The command line answers on the terminal without a window: --help and
# --version with exit status 0, even where no display is; anything else is
# refused with the usage on standard error and exit status 2. The launcher
# answers alike, and makes no folder for it.
#
#   riga_di_comando.sh LIGAR LIGAR-AVVIO
set -uo pipefail
ligar=$(realpath "$1")
avvio=$(realpath "$2")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
esito=0
fallito() { echo "FAILED: $*" >&2; esito=1; }

# Each case: the arguments, the exit status, what standard output begins
# with (empty: nothing on it), whether the usage goes to standard error.
casi=(
    "--help|0|Uso: ligar [OPZIONI]|"
    "-h|0|Uso: ligar [OPZIONI]|"
    "--version|0|ligar |"
    "-V|0|ligar |"
    "--versione|2||uso"
    "-x|2||uso"
    "esempio|2||uso"
)
mkdir "$tmp/casa"
for caso in "${casi[@]}"; do
  for comando in "$ligar" "$avvio"; do
    IFS='|' read -r argomenti atteso uscita uso <<<"$caso"
    # No display, and no terminal to wait on: a program that tried to start
    # would say "Errore grafico" and end with 1.
    env -u DISPLAY -u WAYLAND_DISPLAY -u LIGAR_CARTELLA HOME="$tmp/casa" timeout 5 "$comando" $argomenti \
        </dev/null >"$tmp/out" 2>"$tmp/err"
    codice=$?
    [ ! -e "$tmp/casa/Ligar" ] || fallito "$(basename "$comando") $argomenti made the folder of the championships"
    [ "$codice" -eq "$atteso" ] || fallito "ligar $argomenti: exit status $codice instead of $atteso"
    if [ -n "$uscita" ]; then
        head -c "${#uscita}" "$tmp/out" | grep -qxF -- "$uscita" || fallito "ligar $argomenti printed: $(head -n2 "$tmp/out")"
        [ ! -s "$tmp/err" ] || fallito "ligar $argomenti wrote on standard error: $(cat "$tmp/err")"
    else
        [ ! -s "$tmp/out" ] || fallito "ligar $argomenti wrote on standard output: $(cat "$tmp/out")"
    fi
    if [ -n "$uso" ]; then
        grep -qF -- "$argomenti" "$tmp/err" || fallito "ligar $argomenti: the refusal does not name it"
        grep -qF "Uso: ligar" "$tmp/err" || fallito "ligar $argomenti: no usage on standard error"
    fi
  done
done
grep -Eq '^ligar [0-9]+\.[0-9]+$' < <("$ligar" --version) || fallito "--version is not \"ligar N.N\""
[ "$esito" -eq 0 ] && echo "the command line: ${#casi[@]} cases, by the program and by the launcher"
exit "$esito"
