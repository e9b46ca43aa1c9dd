#!/usr/bin/env bash
# The launcher on an installation of its own: the sample championship goes
# into a new folder once, the help file never, and nothing is written
# through a link or over a file the user has.
set -euo pipefail
avvio=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fallito() { echo "FAILED: $*" >&2; exit 1; }

mkdir -p "$tmp/inst/bin" "$tmp/inst/share/ligar/esempio"
cp "$avvio" "$tmp/inst/bin/ligar-avvio"
# The program: says where it was started, and with what.
printf '#!/bin/sh\npwd > "%s/partito"\necho "$@" > "%s/argomenti"\n' "$tmp" "$tmp" > "$tmp/inst/bin/ligar"
chmod +x "$tmp/inst/bin/ligar" "$tmp/inst/bin/ligar-avvio"
for e in rsl cal rec; do echo "esempio $e" > "$tmp/inst/share/ligar/esempio/esempio.$e"; done
echo "guida installata" > "$tmp/inst/share/ligar/guidax.dat"

# Asked for its help or version before any use, the launcher hands the
# question to the program and makes no folder.
export LIGAR_CARTELLA="$tmp/Ligar"
for a in --help -h --version -V --colore; do
    (cd "$tmp" && "$tmp/inst/bin/ligar-avvio" "$a" >/dev/null)
    [ "$(cat "$tmp/argomenti")" = "$a" ] || fallito "ligar-avvio $a did not reach the program"
    [ "$(cat "$tmp/partito")" = "$tmp" ] || fallito "ligar-avvio $a changed folder"
    [ ! -e "$tmp/Ligar" ] || fallito "ligar-avvio $a made the folder"
done

# First use: the folder is made with the sample in it, the help file stays
# where it is installed.
export LIGAR_CARTELLA="$tmp/Ligar"
"$tmp/inst/bin/ligar-avvio" >/dev/null
[ "$(cat "$tmp/partito")" = "$tmp/Ligar" ] || fallito "not started in the folder"
for e in rsl cal rec; do
    cmp -s "$tmp/Ligar/esempio.$e" "$tmp/inst/share/ligar/esempio/esempio.$e" || fallito "sample .$e not copied"
done
[ ! -e "$tmp/Ligar/guidax.dat" ] || fallito "help file copied into the folder"

# Later uses touch nothing: the user's own help file and championships stay.
echo "guida mia" > "$tmp/Ligar/guidax.dat"
echo "mio" > "$tmp/Ligar/esempio.cal"
rm "$tmp/Ligar/esempio.rec"
"$tmp/inst/bin/ligar-avvio" >/dev/null
[ "$(cat "$tmp/Ligar/guidax.dat")" = "guida mia" ] || fallito "the user's help file replaced"
[ "$(cat "$tmp/Ligar/esempio.cal")" = "mio" ] || fallito "the user's championship replaced"
[ ! -e "$tmp/Ligar/esempio.rec" ] || fallito "a file the user removed came back"

# The help file that earlier launchers copied into the folder at every start,
# unchanged, would hide the installed one: it goes. Changed by one byte, or
# a link to it, it is the user's and stays.
vecchia="$(dirname "$0")/guidax-vecchia.dat"
cp "$vecchia" "$tmp/Ligar/guidax.dat"
"$tmp/inst/bin/ligar-avvio" >/dev/null
[ ! -e "$tmp/Ligar/guidax.dat" ] || fallito "the unchanged old help file was kept"
{ cat "$vecchia"; printf 'x'; } > "$tmp/Ligar/guidax.dat"
"$tmp/inst/bin/ligar-avvio" >/dev/null
[ -e "$tmp/Ligar/guidax.dat" ] || fallito "a changed help file was removed"
cp "$vecchia" "$tmp/vecchia.dat"
ln -sf "$tmp/vecchia.dat" "$tmp/Ligar/guidax.dat"
"$tmp/inst/bin/ligar-avvio" >/dev/null
[ -L "$tmp/Ligar/guidax.dat" ] && [ -e "$tmp/vecchia.dat" ] || fallito "a link named guidax.dat was removed or followed"
rm "$tmp/Ligar/guidax.dat"

# A folder name that is a link to nowhere: nothing is made at its end.
ln -s "$tmp/altrove" "$tmp/collegata"
if LIGAR_CARTELLA="$tmp/collegata" "$tmp/inst/bin/ligar-avvio" >/dev/null 2>&1; then
    fallito "started in a folder that does not exist"
fi
[ ! -e "$tmp/altrove" ] || fallito "files written through a link"
echo "launcher: all cases passed"
