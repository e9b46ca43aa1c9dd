#!/bin/bash
# The program's CUPS backend against a real CUPS server of our own: a PDF
# queue made the default destination receives the standings report as UTF-8
# text and makes a PDF of it; a stopped queue, a rejecting queue, no default
# destination and no server are each reported as a printer not ready.
#
# Usage: cups_integrazione.sh CUPS_CLIENTE
# Exit 0 passed, 1 failed, 77 skipped (cupsd cannot run here).
set -u

cliente=$1
SKIP=77

salta() { echo "SKIP: $*"; exit $SKIP; }
fallito=0
ko() { echo "FAIL: $*"; fallito=1; }
ok() { echo "ok: $*"; }

# What the test needs, installed when missing (as root only).
servono=()
command -v cupsd >/dev/null || servono+=(cups)
[ -x /usr/lib/cups/backend/cups-pdf ] || servono+=(printer-driver-cups-pdf)
command -v pdfinfo >/dev/null && command -v pdftoppm >/dev/null || servono+=(poppler-utils)
if [ ${#servono[@]} -gt 0 ]; then
    [ "$(id -u)" = 0 ] || salta "missing ${servono[*]} and not root to install them"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -q "${servono[@]}" >/dev/null 2>&1 ||
        { apt-get update -q >/dev/null 2>&1 && apt-get install -y -q "${servono[@]}" >/dev/null 2>&1; } ||
        salta "cannot install ${servono[*]}"
fi
# The PDF backend only runs as root, and so does a cupsd that hands jobs to it.
[ "$(id -u)" = 0 ] || salta "cupsd with the PDF backend needs root"

T=$(mktemp -d /tmp/ligar-cups.XXXXXX) || salta "no temporary folder"
chmod 755 "$T"
coda="ligar_prova_$$"
# The PDF backend reads its settings for a queue from this fixed place only.
conf_pdf="/etc/cups/cups-pdf-$coda.conf"
. "$(dirname "$0")/../../scripts/cupsd.sh"

pulisci() {
    ligar_cupsd_ferma
    rm -f "$conf_pdf"
    rm -rf "$T"
}
trap pulisci EXIT

mkdir -p "$T/pdf" "$T/pdf-spool" "$T/home"
cat >"$conf_pdf" <<EOF
Out $T/pdf
Label 2
Log $T/log
Spool $T/pdf-spool
EOF

ligar_cupsd_server "$T" "$cliente"
server=$cupsd_server
[ -n "$server" ] || { cat "$T/log/cupsd.out" "$T/log/error_log" 2>/dev/null | tail -20; salta "cupsd does not start here"; }
echo "cupsd $cupsd_pid on $server, folder $T"

# The client sees our server only: no user or system defaults of this machine.
export CUPS_SERVER=$server CUPS_SERVERROOT=$T/etc HOME=$T/home
unset LPDEST PRINTER

# The backend's own answer, and the program's: its warning and, told "n",
# nothing printed. A hang would be a failure, not a wait.
stato() {
    local esito rc
    esito=$(timeout 20 "$cliente" stato)
    rc=$?
    echo "  $esito"
    return $rc
}
non_pronta() {
    local esito rc
    esito=$(timeout 20 "$cliente" non_pronta)
    rc=$?
    echo "  $esito"
    return $rc
}

lpadmin -h "$server" -p "$coda" -v "cups-pdf:/$coda" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -E 2>/dev/null ||
    ko "lpadmin cannot make the PDF queue"
lpadmin -h "$server" -d "$coda" || ko "lpadmin cannot make the queue the default"

stato && ok "PDF queue as default: ready" || ko "PDF queue as default not ready"

"$cliente" classifica && ok "standings job handed over" || ko "standings job not handed over"
for _ in $(seq 300); do
    [ -z "$(lpstat -h "$server" -o 2>/dev/null)" ] && break
    sleep 0.2
done
[ -z "$(lpstat -h "$server" -o 2>/dev/null)" ] || ko "the job did not complete: $(lpstat -h "$server" -l -p "$coda")"

# The server keeps the document as it was received: the championship was
# never saved, so it has no file name.
# Blanks at the ends of lines are written out, so that no editor loses them.
printf '%26s*** LIGAR V 4.3 ***%34s\n\n\nCampionato di calcio :  \n\n' '' '' >"$T/atteso.txt"
cat >>"$T/atteso.txt" <<'EOF'
Classifica alla 1° giornata
╔══════════════╤═══════════════════╤═══════════════════╤═══════════════════╤═══╗
║ SQUADRE      │      TOTALE       │       CASA        │       FUORI       │M/I║
║             P│G   V   N   P  F  S│G   V   N   P  F  S│G   V   N   P  F  S│   ║
║              │                   │                   │                   │   ║
║Aurora       3│1 │ 1│  0│  0│ 2│ 1│1 │ 1│  0│  0│ 2│ 1│0 │ 0│  0│  0│ 0│ 0│ +0║
║Borgo San G  1│1 │ 0│  1│  0│ 0│ 0│1 │ 0│  1│  0│ 0│ 0│0 │ 0│  0│  0│ 0│ 0│ -2║
║Castello     1│1 │ 0│  1│  0│ 0│ 0│0 │ 0│  0│  0│ 0│ 0│1 │ 0│  1│  0│ 0│ 0│ +0║
║Dinamo       0│1 │ 0│  0│  1│ 1│ 2│0 │ 0│  0│  0│ 0│ 0│1 │ 0│  0│  1│ 1│ 2│ -1║
╚══════════════════════════════════════════════════════════════════════════════╝

Stampato con LIGAR V 4.3
EOF
printf '\f' >>"$T/atteso.txt"
documento=$(ls "$T"/spool/d*-001 2>/dev/null | head -1)
if [ -z "$documento" ]; then
    ko "no job file kept in the spool"
elif cmp -s "$documento" "$T/atteso.txt"; then
    ok "kept job file is the UTF-8 text of the report"
else
    ko "kept job file differs from the report:"
    diff <(cat -A "$T/atteso.txt") <(cat -A "$documento") | head -20
fi

pdf=$(ls "$T"/pdf/*job_1*.pdf 2>/dev/null | head -1)
if [ -z "$pdf" ]; then
    ko "no PDF for job 1 in $T/pdf: $(ls "$T/pdf")"
else
    pagine=$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
    [ "$pagine" = 1 ] && ok "PDF of one page" || ko "PDF has ${pagine:-no} pages, not 1"
    if pdftoppm -r 60 -png -f 1 -l 1 "$pdf" "$T/pagina" 2>/dev/null && [ -s "$T/pagina-1.png" ]; then
        ok "page 1 renders"
        # Kept for a look when asked for.
        [ -n "${LIGAR_CUPS_PAGINA:-}" ] && cp "$T/pagina-1.png" "$LIGAR_CUPS_PAGINA"
    else
        ko "page 1 does not render"
    fi
fi

non_ancora() {
    stato && ko "$1: reported ready" || ok "$1: not ready"
    non_pronta && ok "$1: the program says the printer is not available" || ko "$1: the program did not say so"
}

cupsdisable -h "$server" "$coda"
non_ancora "stopped queue"
cupsenable -h "$server" "$coda"
cupsreject -h "$server" "$coda"
non_ancora "rejecting queue"
cupsaccept -h "$server" "$coda"
stato && ok "queue back: ready" || ko "queue back but not ready"

# Whatever the program did on the unready queues, only the standings reached
# the server (removing the queue takes its kept files with it).
[ "$(ls "$T"/spool/d*-001 2>/dev/null | wc -l)" = 1 ] || ko "jobs other than the standings reached the server"

lpadmin -h "$server" -x "$coda"
non_ancora "no default destination"

ligar_cupsd_ferma
non_ancora "no server"


if [ -n "$(ps -eo pid=,args= | grep -F "$T" | grep -v grep)" ]; then
    ko "processes left running: $(ps -eo pid=,args= | grep -F "$T" | grep -v grep)"
fi

if [ $fallito = 0 ]; then
    echo "cups integration: passed"
    exit 0
fi
echo "--- cupsd error log"
tail -30 "$T/log/error_log" 2>/dev/null
exit 1
