#!/bin/sh
# Starts Ligar in the folder of the user's championships, where it reads and
# writes them. The folder is made on first use, with the sample championship
# in it. The help file is not copied: the program reads it from this
# installation, and a copy the user keeps in the folder is the user's.
set -e
qui=$(dirname "$(readlink -f "$0")")
dati="$qui/../share/ligar"
cartella="${LIGAR_CARTELLA:-$HOME/Ligar}"

# The program takes no argument but --help and --version, which start
# nothing: they are answered as the program answers them, and the folder is
# neither made nor entered. Any other word the program refuses the same way.
if [ $# -gt 0 ]; then
    exec "$qui/ligar" "$@"
fi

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
# Earlier versions copied their help file into the folder at every start,
# and the program reads the folder's copy first: such a copy, unchanged,
# would hide the help of this version for good. A copy the user changed (or
# any other file of that name) is the user's, and stays.
vecchia="$cartella/guidax.dat"
if [ -f "$vecchia" ] && [ ! -L "$vecchia" ]; then
    case $(sha256sum <"$vecchia" 2>/dev/null | cut -d' ' -f1) in
    4e4c71d43aa3e89bb718b90334167b2ebec25c885cf3a9fb0f7a91259bc28646)
        rm -f "$vecchia" ;;
    esac
fi
cd "$cartella"
exec "$qui/ligar"
