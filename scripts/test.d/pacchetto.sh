# The Debian package a user installs: built from the test build's
# installation, listed, checked by lintian, unpacked apart from the system,
# and its programs, desktop entry, metainfo and manual pages tried there.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${LIGAR_BUILD:-build}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fallito() { echo "FAILED: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$tmp/cpack" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log" >&2; fallito "cpack"; }
deb=$(ls "$tmp"/cpack/ligar_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -c "$deb" | awk '{print $6}' | sort >"$tmp/elenco"
cat "$tmp/elenco"

# What a user runs, each with its manual pages; the test tools stay out.
for c in ligar ligar-avvio ligar-esporta ligar-calendario; do
    grep -qx "./usr/bin/$c" "$tmp/elenco" || fallito "$c is not in the package"
    grep -qx "./usr/share/man/man1/$c.1.gz" "$tmp/elenco" || fallito "no English page of $c"
    grep -qx "./usr/share/man/it/man1/$c.1.gz" "$tmp/elenco" || fallito "no Italian page of $c"
done
[ "$(grep -c '^\./usr/bin/.' "$tmp/elenco")" -eq 4 ] || fallito "bin holds more than the user's commands"
for f in ./usr/share/ligar/guidax.dat ./usr/share/ligar/esempio/esempio.cal ./usr/share/applications/ligar.desktop \
         ./usr/share/icons/hicolor/48x48/apps/ligar.png ./usr/share/icons/hicolor/256x256/apps/ligar.png \
         ./usr/share/doc/ligar/copyright; do
    grep -qx "$f" "$tmp/elenco" || fallito "$f is not in the package"
done
grep -q '^\./usr/share/metainfo/.*\.metainfo\.xml$' "$tmp/elenco" || fallito "no metainfo in the package"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fallito "the dependencies were not worked out from the programs"

# lintian: no error (its warnings and notes are shown).
lintian --tag-display-limit 0 "$deb" >"$tmp/lintian" 2>&1 || true
cat "$tmp/lintian"
if grep -q '^E:' "$tmp/lintian"; then fallito "lintian found errors"; fi

dpkg -x "$deb" "$tmp/radice"
r="$tmp/radice/usr"
versione=$("$r/bin/ligar" --version)
[ "$versione" = "ligar $(sed -n 's/^project(ligar VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" ] ||
    fallito "ligar --version says \"$versione\""
echo "unpacked: $versione"

desktop-file-validate "$r/share/applications/ligar.desktop" || fallito "desktop-file-validate"
grep -qx "Exec=/usr/bin/ligar-avvio" "$r/share/applications/ligar.desktop" || fallito "the desktop entry does not start ligar-avvio"
appstreamcli validate --no-net "$r"/share/metainfo/*.metainfo.xml || fallito "appstreamcli validate"
for pagina in "$r"/share/man/man1/ligar.1.gz "$r"/share/man/it/man1/ligar.1.gz; do
    avvisi=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$pagina" 2>&1 >/dev/null)
    [ -z "$avvisi" ] || fallito "$pagina: $avvisi"
done
echo "package: listed, lintian without errors, unpacked and run"
