#!/bin/sh
# Starts Ligar in the folder of the user's championships, where it reads and
# writes them. The folder is made on first use, with the sample championship
# in it; the help file is kept as this installation has it.
set -e
qui=$(dirname "$(readlink -f "$0")")
dati="$qui/../share/ligar"
cartella="${LIGAR_CARTELLA:-$HOME/Ligar}"

if [ ! -d "$cartella" ]; then
    mkdir -p "$cartella"
    for f in "$dati"/esempio/*; do
        [ -f "$f" ] && cp "$f" "$cartella/"
    done
    echo "Ligar: i campionati stanno in $cartella"
fi
if [ -f "$dati/guidax.dat" ] && ! cmp -s "$dati/guidax.dat" "$cartella/guidax.dat"; then
    cp "$dati/guidax.dat" "$cartella/guidax.dat"
fi
cd "$cartella"
exec "$qui/ligar"
