#!/usr/bin/env bash
# The same championship is the same bytes on Linux and on Windows: each
# build's ligar-calendario makes one in a folder named "Łódź" (teams with
# accents, the UTF-8 name "Coppa Forlì"), each build's program makes the
# sample from its script, and each build's ligar-esporta publishes the
# other's files as its own, in every format, the same bytes.
#   tests/windows/stessi_byte.sh LINUX_BUILD WINDOWS_BUILD   (Wine's prefix set up by the caller)
set -euo pipefail
sorgenti=$(cd "$(dirname "$0")/../.." && pwd)
linux=$(cd "$1" && pwd)
win=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fallito() { echo "FAILED: $*" >&2; exit 1; }
# Windows sees this machine's paths on its drive Z:.
L() { "$linux/bin/$1" "${@:2}"; }
W() { wine "$win/bin/$1.exe" "${@:2}"; }
uguali() { cmp -s "$1" "$2" || fallito "$3: $1 and $2 differ"; }
export SOURCE_DATE_EPOCH=1735689600 TZ=UTC

printf '%s\n' Forlì Cantù Paternò Rovigo Lecco Imola >"$tmp/squadre.txt"
lodz="Łódź"
for s in L W; do
    mkdir -p "$tmp/$s/$lodz"
done
L ligar-calendario --cartella "$tmp/L/$lodz" "Coppa Forlì" --squadre "$tmp/squadre.txt" --evidenzia Imola --seme 2024 ||
    fallito "Linux's ligar-calendario"
W ligar-calendario --cartella "Z:$tmp/W/$lodz" "Coppa Forlì" --squadre "Z:$tmp/squadre.txt" --evidenzia Imola \
    --seme 2024 || fallito "Windows' ligar-calendario"
for e in rsl cal rec; do
    uguali "$tmp/L/$lodz/Coppa Forlì.$e" "$tmp/W/$lodz/Coppa Forlì.$e" "ligar-calendario"
done
echo "ligar-calendario: the same three files in $lodz"

# The program itself, key by key, makes the sample championship.
L ligar-headless --script "$sorgenti/data/esempio/crea.script" --dir "$tmp/L/esempio" >/dev/null ||
    [ $? -eq 3 ] || fallito "Linux's program"
W ligar-headless --script "Z:$sorgenti/data/esempio/crea.script" --dir "Z:$tmp/W/esempio" >/dev/null ||
    [ $? -eq 3 ] || fallito "Windows' program"
for e in rsl cal rec; do
    uguali "$tmp/L/esempio/esempio.$e" "$tmp/W/esempio/esempio.$e" "the program's save"
    uguali "$tmp/L/esempio/esempio.$e" "$sorgenti/data/esempio/esempio.$e" "the sample kept"
done
echo "the program: the same sample saved by both"

# Each build publishes the files each saved: four ways, one result.
for nome in "Coppa Forlì" esempio; do
    cartella=$lodz
    [ "$nome" = esempio ] && cartella=esempio
    for f in html json png csv; do
        uscite=()
        for chi in L W; do
            for di in L W; do
                out="$tmp/out-$chi-$di-$f"
                dir="$tmp/$di/$cartella"
                if [ "$chi" = W ]; then
                    W ligar-esporta -C "Z:$dir" "$nome" -f "$f" -o "Z:$out" || fallito "Windows' ligar-esporta -f $f"
                else
                    L ligar-esporta -C "$dir" "$nome" -f "$f" -o "$out" || fallito "Linux's ligar-esporta -f $f"
                fi
                uscite+=("$out")
            done
        done
        for o in "${uscite[@]:1}"; do
            if [ -d "${uscite[0]}" ]; then
                diff -r "${uscite[0]}" "$o" >/dev/null || fallito "ligar-esporta -f $f of $nome: ${uscite[0]} and $o differ"
            else
                uguali "${uscite[0]}" "$o" "ligar-esporta -f $f of $nome"
            fi
        done
        # And on standard output, where Windows would add a CR to each line.
        if [ "$f" != csv ] && [ "$f" != png ]; then
            W ligar-esporta -C "Z:$tmp/L/$cartella" "$nome" -f "$f" >"$tmp/stdout-$f"
            uguali "${uscite[0]}" "$tmp/stdout-$f" "ligar-esporta -f $f on standard output"
        fi
    done
    echo "ligar-esporta: $nome the same in html, json, png and csv, both ways"
done
