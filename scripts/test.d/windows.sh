# The Windows build: cross-built (scripts/windows.sh), its suite run under
# Wine through CMake's cross-compiling emulator, then the same bytes as the
# Linux build (tests/windows/stessi_byte.sh). The Wine prefix is made once
# per build folder; its server stays up for the whole stage.
set -euo pipefail
cd "$(dirname "$0")/../.."
linux=${LIGAR_BUILD:-build}
win=${LIGAR_BUILD_WINDOWS:-build-windows}
bash scripts/windows.sh
. scripts/wine.sh
ligar_wine_prefix "$win"
# One already up for this prefix serves as well.
wineserver -p 2>/dev/null || true
trap 'wineserver -k 2>/dev/null || true' EXIT
# The first program of a new server starts Wine's services, which live as
# long as the server and keep the standard error they were started with:
# started by the first test, they would hold its output open, and ctest,
# waiting for the end of it, would take a test that had passed for one
# hanging until its timeout. They are started here, on nothing.
wine cmd /c exit </dev/null >/dev/null 2>&1 || true

# What cannot run under Wine, each with its reason:
#   Resistenza.*                 ten hours of the program's random use: under Wine every file call
#                                passes through its server (about 5 min); the same code runs it on Linux
#                                twice, and the Windows file set has its own tests below
#   Carica.ALoadedChampionshipIsProposedAndSavesIntoTheSameFiles
#                                needs "serie.rec" and "serie.REC" to be two files: Windows' names ignore case
#   NomiAccentati.*CodePage437*  a name in code page 437 bytes (not UTF-8) cannot exist in a Windows folder
#   NomiAccentati.WithBothSpellings...   the same
#   Salvataggio.AFullDisk...     Sito.AFailureHalfWay...   a full disk by the process's file size limit
#   Salvataggio.CopiesMakingOneNameAtOnce...   starts its copies through a POSIX shell (the Windows
#                                copies are CopieWindows.*)
#   F9.PublishesTheChampionshipInMemoryAndGivesTheScreenBack   expects the PDF, which the Windows build
#                                cannot write (no Cairo and Pango for mingw-w64 in Debian)
#   Sito.AFolderTheCommandDidNotMakeIsNeverReplaced   makes a symbolic link to a folder, which Wine cannot
fuori='^(Resistenza\.|Carica\.ALoadedChampionshipIsProposedAndSavesIntoTheSameFiles$|NomiAccentati\.(ASetNamedInCodePage437|WithBothSpellings|AnArchiveNamedInCodePage437)|Salvataggio\.(AFullDisk|CopiesMakingOneNameAtOnce)|Sito\.AFailureHalfWay|F9\.PublishesTheChampionshipInMemoryAndGivesTheScreenBack$|Sito\.AFolderTheCommandDidNotMakeIsNeverReplaced$)'
# A test that Wine itself leaves hanging (seen once in some hundred runs)
# is given a second try; one that fails twice fails the stage.
ctest --test-dir "$win" -j "$(nproc)" --output-on-failure --timeout 180 --repeat until-pass:2 -E "$fuori"
bash tests/windows/stessi_byte.sh "$linux" "$win"
