#!/usr/bin/env bash
# The installer as a Windows user meets it, under Wine in a prefix of its
# own: run silently, the programs started from where it put them (ligar.exe
# making Documents\Ligar with the sample, a championship made there by
# ligar-calendario.exe, the sample's standings by
# ligar-esporta.exe, byte for byte what the Linux build writes), the Start
# menu entry, then the uninstaller: the programs, the entry and the key gone,
# the championships left as they were. The portable zip holds the same files.
#   installatore.sh SETUP.EXE ZIP LINUX_LIGAR_ESPORTA SAMPLE_FOLDER
set -euo pipefail
setup=$(realpath "$1")
zip_file=$(realpath "$2")
esporta_linux=$(realpath "$3")
esempio=$(realpath "$4")

lavoro=$(mktemp -d)
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$lavoro"' EXIT
# Wine links the user's Documents to the home folder: a home of its own, so
# that nothing of the test lands in the real one.
export HOME=$lavoro/casa
mkdir -p "$HOME"
export WINEPREFIX=$lavoro/wine WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineboot --init >/dev/null 2>&1 || true
wineserver -w

errori=0
sbaglia() {
    echo "FAIL: $*" >&2
    errori=$((errori + 1))
}

utente=$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -n1)
casa=$WINEPREFIX/drive_c/users/$utente
dove=$casa/AppData/Local/Programs/Ligar
menu="$casa/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Ligar"

wine "$setup" /S
wineserver -w
for f in ligar.exe ligar-esporta.exe ligar-calendario.exe guidax.dat LEGGIMI.txt esempio/esempio.rsl \
    esempio/esempio.cal esempio/esempio.rec licenze/ligar.txt licenze/caratteri.txt disinstalla.exe; do
    [ -f "$dove/$f" ] || sbaglia "not installed: $f"
done
[ -f "$menu/Ligar.lnk" ] || sbaglia "no Start menu entry"
# The entry starts the installed program, and shows its icon.
if [ -f "$menu/Ligar.lnk" ]; then
    strings -el "$menu/Ligar.lnk" | grep -qi 'Programs\\Ligar\\ligar.exe' ||
        sbaglia "the Start menu entry does not name the installed ligar.exe: $(strings -el "$menu/Ligar.lnk" | tr '\n' ' ')"
fi
grep -q 'Uninstall\\\\Ligar\]' "$WINEPREFIX/user.reg" || sbaglia "no uninstall entry for the user"
grep -q '"DisplayName"="Ligar"' "$WINEPREFIX/user.reg" || sbaglia "the uninstall entry has no name"
# Nothing for every user: no administrator was needed.
[ ! -e "$WINEPREFIX/drive_c/Program Files/Ligar" ] || sbaglia "installed for every user"

# The programs, started from where they are installed. The window program,
# as from its Start menu entry, first: it makes the user's folder of
# championships with the sample in it.
campionati=$casa/Documents/Ligar
(cd "$casa" && exec xvfb-run -a wine "$dove/ligar.exe") >/dev/null 2>&1 &
finestra=$!
for _ in $(seq 100); do
    [ -f "$campionati/esempio.rec" ] && break
    sleep 0.2
done
sleep 1
wineserver -k >/dev/null 2>&1 || true
wait "$finestra" 2>/dev/null || true
for e in rsl cal rec; do
    cmp -s "$campionati/esempio.$e" "$esempio/esempio.$e" ||
        sbaglia "ligar.exe's first start left no sample esempio.$e in Documents\\Ligar"
done
mkdir -p "$campionati"
printf 'Forl\xc3\xac\r\nCant\xc3\xb9\r\nRovigo\r\nLecco\r\n' >"$lavoro/squadre.txt"
wine "$dove/ligar-calendario.exe" --cartella 'C:\users\'"$utente"'\Documents\Ligar' Mio --squadre \
    "$(winepath -w "$lavoro/squadre.txt")" --seme 7 >"$lavoro/calendario.out" 2>&1 ||
    sbaglia "ligar-calendario.exe refused: $(cat "$lavoro/calendario.out")"
for e in rsl cal rec; do
    [ -f "$campionati/Mio.$e" ] || sbaglia "ligar-calendario.exe wrote no Mio.$e"
done
wine "$dove/ligar-esporta.exe" -C "$(winepath -w "$dove/esempio")" esempio -f csv -t classifica \
    -o "$(winepath -w "$lavoro/windows.csv")" || sbaglia "ligar-esporta.exe refused the installed sample"
"$esporta_linux" -C "$esempio" esempio -f csv -t classifica -o "$lavoro/linux.csv"
cmp -s "$lavoro/windows.csv" "$lavoro/linux.csv" || sbaglia "the installed ligar-esporta.exe's standings differ from Linux's"
grep -q '^posizione,squadra,punti' "$lavoro/linux.csv" || sbaglia "Linux's standings have no heading"
prima=$(cd "$campionati" && sha256sum Mio.rsl Mio.cal Mio.rec)

wine "$dove/disinstalla.exe" /S
wineserver -w
# The uninstaller runs from a copy of itself, which ends after it.
sleep 1
wineserver -w
[ ! -e "$dove" ] || sbaglia "left after the uninstaller: $(cd "$dove" && find . | tr '\n' ' ')"
[ ! -e "$menu" ] || sbaglia "the Start menu entry is left"
! grep -q 'Uninstall\\\\Ligar\]' "$WINEPREFIX/user.reg" || sbaglia "the uninstall entry is left"
dopo=$(cd "$campionati" && sha256sum Mio.rsl Mio.cal Mio.rec 2>&1) || true
[ "$dopo" = "$prima" ] || sbaglia "the championships did not stay as they were: $dopo"

# The portable zip: one folder, the same files.
elenco=$(unzip -Z1 "$zip_file" | LC_ALL=C sort | tr '\n' ' ')
nome=$(basename "$zip_file" .zip)
for f in ligar.exe ligar-esporta.exe ligar-calendario.exe guidax.dat esempio/esempio.rsl esempio/esempio.cal \
    esempio/esempio.rec licenze/ligar.txt licenze/caratteri.txt LEGGIMI.txt; do
    case " $elenco " in *" $nome/$f "*) ;; *) sbaglia "not in the zip: $f" ;; esac
done
[ -z "$(unzip -Z1 "$zip_file" | grep -v "^$nome/")" ] || sbaglia "the zip has files outside $nome/"

if [ "$errori" -gt 0 ]; then
    echo "$errori failed, 0 passed"
    exit 1
fi
echo "installatore: 1 passed, 0 failed"
