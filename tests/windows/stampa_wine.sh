#!/usr/bin/env bash
# The Windows printer under Wine, whose spooler hands jobs to CUPS: a CUPS
# server of the test's own, its queue the default destination, keeping each
# job's file. The program's standings report drawn page by page through GDI
# arrives as one job (Wine's PostScript) whose text is the report's; named by
# LIGAR_STAMPANTE the same queue gets the program's own bytes (code page
# 437), and a file the text, after the reports before it.
#   stampa_wine.sh STAMPA_CLIENTE.EXE
# Exit 0 passed, 1 failed, 77 skipped (cupsd cannot run here).
set -u
cliente=$(realpath "$1")
SKIP=77
salta() { echo "SKIP: $*"; exit $SKIP; }
errori=0
sbaglia() {
    echo "FAIL: $*" >&2
    errori=$((errori + 1))
}

command -v cupsd >/dev/null || salta "no cupsd"
command -v gs >/dev/null || salta "no ghostscript to read the PostScript job"
[ "$(id -u)" = 0 ] || salta "cupsd only runs as root here"

T=$(mktemp -d /tmp/ligar-cups-wine.XXXXXX) || salta "no temporary folder"
chmod 755 "$T"
ligar_cupsd_file_device=Yes
. "$(dirname "$0")/../../scripts/cupsd.sh"
pulisci() {
    wineserver -k >/dev/null 2>&1
    ligar_cupsd_ferma
    [ -n "${TIENI:-}" ] || rm -rf "$T"
}
trap pulisci EXIT

porta() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
server=""
for _ in 1 2 3; do
    p=$(porta) || continue
    if ligar_cupsd_avvia "$T" "$p"; then
        server=127.0.0.1:$p
        break
    fi
done
[ -n "$server" ] || salta "cupsd does not start here"

# Wine's spooler reaches CUPS through libcups, which reads these; the queue
# prints into nothing and keeps each job's file.
export CUPS_SERVER=$server CUPS_SERVERROOT=$T/etc HOME=$T/casa
unset LPDEST PRINTER
mkdir -p "$HOME"
coda=ligar_wine
lpadmin -h "$server" -p "$coda" -E -v file:///dev/null && lpadmin -h "$server" -d "$coda" || salta "no queue"

export WINEPREFIX=$T/wine WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineboot --init >/dev/null 2>&1
wineserver -w

lavori() { ls "$T"/spool/d*-001 2>/dev/null | wc -l; }

esito=$(wine "$cliente" stato 2>&1) || sbaglia "the default printer is not ready: $esito"

# Through GDI on the default printer.
esito=$(wine "$cliente" classifica 2>&1) || sbaglia "the report through GDI: $esito"
wineserver -w
[ "$(lavori)" = 1 ] || sbaglia "$(lavori) jobs after the report through GDI, not 1"
gdi=$(ls "$T"/spool/d*-001 2>/dev/null | head -n1)
if [ -n "$gdi" ]; then
    head -c 4 "$gdi" | grep -q '%!PS' || sbaglia "the GDI job is not Wine's PostScript"
    grep -aq '^%%Title: Ligar' "$gdi" || sbaglia "the GDI job is not named Ligar"
    grep -aq '^%%Pages: 1' "$gdi" || sbaglia "the standings are not one page"
    # Wine names the font's space glyph as the no-break space's.
    testo=$(gs -q -dNOPAUSE -dBATCH -sDEVICE=txtwrite -sOutputFile=- "$gdi" 2>/dev/null | sed 's/\xc2\xa0/ /g')
    for riga in '\*\*\* LIGAR V 4\.3 \*\*\*' 'Classifica alla 1° giornata' '║Aurora +3│1 │ 1│' '║Borgo San G +1│' \
        '║Castello +1│' '║Dinamo +0│' 'Stampato con LIGAR V 4\.3'; do
        grep -Eq "$riga" <<<"$testo" || sbaglia "the printed page lacks /$riga/: $(head -c 300 <<<"$testo")"
    done
fi

# The same queue by its name: the program's own bytes.
esito=$(LIGAR_STAMPANTE=$coda wine "$cliente" classifica 2>&1) || sbaglia "the report as RAW: $esito"
wineserver -w
[ "$(lavori)" = 2 ] || sbaglia "$(lavori) jobs after the RAW report, not 2"
grezzo=$(ls "$T"/spool/d*-001 2>/dev/null | sed -n 2p)
if [ -n "$grezzo" ]; then
    # "║Aurora       3│" in code page 437, the line ends as the report writes them.
    grep -aq $'\xbaAurora       3\xb3' "$grezzo" || sbaglia "the RAW job is not the program's code page 437 bytes"
    grep -aq $'\*\*\* LIGAR V 4.3 \*\*\*' "$grezzo" || sbaglia "the RAW job lacks the heading"
    ! grep -aq $'\xe2\x95\x91' "$grezzo" || sbaglia "the RAW job was converted to UTF-8"
fi

# A file named by LIGAR_STAMPANTE collects the reports as text, one after
# the other, as on Linux: UTF-8, one LF a line end.
stampe="$T/stampe di Forlì.txt"
for _ in 1 2; do
    esito=$(LIGAR_STAMPANTE=$(winepath -w "$stampe") wine "$cliente" classifica 2>&1) || sbaglia "the report into a file: $esito"
done
wineserver -w
[ "$(grep -c '^║Aurora       3│' "$stampe" 2>/dev/null)" = 2 ] || sbaglia "the file does not hold the two reports' text"
! grep -q $'\r' "$stampe" 2>/dev/null || sbaglia "the file's lines end in CR LF"
[ "$(lavori)" = 2 ] || sbaglia "a report for the file went to the queue"

# A stopped or rejecting queue is not tried here: Wine's spooler gives every
# CUPS queue as ready (its state 0), whatever CUPS says of it.

if [ "$errori" -gt 0 ]; then
    echo "stampa_wine: 0 passed, $errori failed"
    exit 1
fi
echo "stampa_wine: 1 passed, 0 failed"
