#!/bin/sh
# Starts Ligar in the folder of the user's championships, where it reads and
# writes them. The folder is made on first use, with the sample championship
# in it. The help file is not copied: the program reads it from this
# installation, and a copy the user keeps in the folder is the user's.
set -e
qui=$(dirname "$(readlink -f "$0")")
dati="$qui/../share/ligar"
cartella="${LIGAR_CARTELLA:-$HOME/Ligar}"

if [ ! -e "$cartella" ] && [ ! -L "$cartella" ]; then
    mkdir -p "$cartella"
    for f in "$dati"/esempio/*; do
        [ -f "$f" ] || continue
        dove="$cartella/$(basename "$f")"
        # Never through a link, never over a file that is already there.
        if [ ! -e "$dove" ] && [ ! -L "$dove" ]; then
            cp "$f" "$dove"
        fi
    done
    echo "Ligar: i campionati stanno in $cartella"
fi
cd "$cartella"
exec "$qui/ligar"
