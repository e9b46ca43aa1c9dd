#!/usr/bin/env bash
# What a Windows user downloads, made from a cross-build: the portable zip
# (ligar-VERSIONE-windows-x64.zip: the three programs, the help file, the
# sample, the licences) and the installer (ligar-VERSIONE-windows-x64-setup.exe,
# per user, built with Debian's NSIS), both into BUILD_DIR.
#   bash scripts/windows-pacchetto.sh [BUILD_DIR]      (default build-windows)
# The same build gives the same zip: every file dated by SOURCE_DATE_EPOCH,
# else by the last commit.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-windows}
versione=$(sed -n 's/^project(ligar VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
nome=ligar-$versione-windows-x64
bin=$out/bin
icona=$out/share/icons/ligar.ico
for f in ligar.exe ligar-esporta.exe ligar-calendario.exe guidax.dat esempio/esempio.rsl esempio/esempio.cal \
    esempio/esempio.rec; do
    if [ ! -f "$bin/$f" ]; then
        echo "windows-pacchetto: $bin/$f is missing: build with scripts/windows.sh first" >&2
        exit 1
    fi
done
if [ ! -f "$icona" ]; then
    echo "windows-pacchetto: $icona is missing: build with scripts/windows.sh first" >&2
    exit 1
fi
epoca=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}

lavoro=$out/pacchetto
rm -rf "$lavoro"
cartella=$lavoro/$nome
mkdir -p "$cartella/esempio" "$cartella/licenze"
cp "$bin/ligar.exe" "$bin/ligar-esporta.exe" "$bin/ligar-calendario.exe" "$bin/guidax.dat" "$cartella/"
# The debugging data stays in the build: a user's download is a third of it.
x86_64-w64-mingw32-strip "$cartella"/*.exe
cp "$bin"/esempio/esempio.{rsl,cal,rec} "$cartella/esempio/"
# Text files for Windows' own editors: CR LF.
testo() { sed 's/\r$//; s/$/\r/' "$1" >"$2"; }
sed "s/@VERSIONE@/$versione/" data/windows/LEGGIMI.txt >"$lavoro/leggimi"
testo "$lavoro/leggimi" "$cartella/LEGGIMI.txt"
rm "$lavoro/leggimi"
# The program's own terms and the fonts', then the libraries linked into the
# programs: the compiler's runtime and mingw-w64's (threads included), zlib
# and the stb headers of the pictures.
testo data/copyright "$cartella/licenze/ligar.txt"
testo data/LICENSE-fonts.md "$cartella/licenze/caratteri.txt"
testo /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright "$cartella/licenze/gcc-runtime.txt"
testo /usr/share/doc/mingw-w64-common/copyright "$cartella/licenze/mingw-w64.txt"
[ -f /usr/share/doc/libz-mingw-w64/copyright ] && testo /usr/share/doc/libz-mingw-w64/copyright "$cartella/licenze/zlib.txt"
[ -f /usr/share/doc/libstb-dev/copyright ] && testo /usr/share/doc/libstb-dev/copyright "$cartella/licenze/stb.txt"
# The uninstaller removes the licences by name, as everything else it put there.
for f in "$cartella"/licenze/*; do
    printf 'Delete "$INSTDIR\\licenze\\%s"\n' "$(basename "$f")"
done >"$lavoro/licenze.nsh"

find "$cartella" -exec touch -h -d "@$epoca" {} +
zip_file=$out/$nome.zip
rm -f "$zip_file"
(cd "$lavoro" && find "$nome" -print | LC_ALL=C sort | TZ=UTC zip -X -D -q -9 "../$nome.zip" -@)

installatore=$out/$nome-setup.exe
cp "$lavoro/licenze.nsh" "$cartella/licenze.nsh"
makensis -V2 -INPUTCHARSET UTF8 -DVERSIONE="$versione" -DSORGENTE="$(realpath "$cartella")" \
    -DICONA="$(realpath "$icona")" -DUSCITA="$(realpath -m "$installatore")" data/windows/ligar.nsi >"$lavoro/makensis.log" ||
    { cat "$lavoro/makensis.log" >&2; exit 1; }
rm "$cartella/licenze.nsh"
echo "windows-pacchetto: $zip_file ($(du -k "$zip_file" | cut -f1) kB), $installatore ($(du -k "$installatore" | cut -f1) kB)"
