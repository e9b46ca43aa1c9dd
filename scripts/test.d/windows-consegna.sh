# The Windows delivery under Wine: the cross-build with its zip and its
# installer (scripts/windows.sh), the installer run silently in a prefix of
# its own and taken away again (tests/windows/installatore.sh), and the
# reports printed through Wine's spooler to a CUPS server of the test's own
# (tests/windows/stampa_wine.sh). Next to the Linux build, whose
# ligar-esporta the installed one must equal.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${LIGAR_BUILD:-build}
out=build-windows
bash scripts/windows.sh >/dev/null
versione=$(sed -n 's/^project(ligar VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
bash tests/windows/installatore.sh "$out/ligar-$versione-windows-x64-setup.exe" "$out/ligar-$versione-windows-x64.zip" \
    "$build/bin/ligar-esporta" data/esempio
codice=0
bash tests/windows/stampa_wine.sh "$out/bin/stampa_cliente.exe" || codice=$?
[ "$codice" = 0 ] || [ "$codice" = 77 ] || exit "$codice"
