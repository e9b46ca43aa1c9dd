#!/usr/bin/env bash
# What the Windows program costs under Wine while it waits for the user,
# beside the floor of a Win32 window under Wine that does nothing (and one
# that only blinks a cell), in the same run, under an X server of its own.
#
#   bash bench/inattivo_windows.sh [WINDOWS_BUILD_DIR [LINUX_BUILD_DIR]]
#                                  (default: build-windows build; the Linux build
#                                   lends its ligar-finestra to find the window)
#
# In each waiting state (main menu, a text field) the CPU time of all the
# program's threads from /proc/PID/task/*/schedstat and the times they were
# put on a CPU (wake-ups), over INATTIVO_SECONDI seconds (default 20),
# INATTIVO_GIRI times (default 3): min / median / max; beside it the X
# server's CPU and Wine's server (wineserver), which every wait of a Windows
# program goes through; resident memory and threads. Wine's prefix for the
# benchmark is made once, in wine-banco/ of the Windows build.
set -euo pipefail
cd "$(dirname "$0")/.."
secondi=${INATTIVO_SECONDI:-20}
giri=${INATTIVO_GIRI:-3}
win=$(realpath "${1:-build-windows}") linux=$(realpath "${2:-build}")
exe=$win/bin/ligar.exe pavimento=$win/bin/ligar-bench-pavimento-win.exe finestra=$linux/bin/ligar-finestra
. scripts/xvfb.sh
ligar_xvfb_banco "$exe" "$pavimento" "$finestra"
export WINEPREFIX=${LIGAR_WINEPREFIX_BANCO:-$win/wine-banco}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset XDG_CONFIG_HOME
ligar_xvfb_avvia "$lavoro"
xvfb_misurato=$xvfb_pid
trap 'wineserver -k 2>/dev/null; ligar_xvfb_finisci' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
fi
# Wine's server for this prefix, once a program runs in it: the one working
# in the folder named after the prefix's device and inode.
server_di_wine() {
    local p cartella
    cartella=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
    server_wine=""
    for p in $(pgrep wineserver); do
        [ "$(basename "$(readlink "/proc/$p/cwd")")" = "$cartella" ] && server_wine=$p
    done
    [ -n "$server_wine" ] || { echo "Wine's server for $WINEPREFIX not found" >&2; exit 1; }
}

. bench/misura.sh

# avvia PROGRAM.EXE ARG...: started under Wine; its process into ligar_pid.
avvia() {
    local nome
    nome=$(basename "$1")
    wine "$@" </dev/null >/dev/null 2>&1 &
    lanciato=$!
    ligar_pid=""
    for _ in $(seq 100); do
        ligar_pid=$(pgrep -n -f "$nome" || true)
        [ -n "$ligar_pid" ] && break
        sleep 0.1
    done
}
ferma() {
    kill "$ligar_pid" 2>/dev/null || true
    wait "$lanciato" 2>/dev/null || true
    ligar_pid=""
}

echo "${secondi} s x ${giri} per state, min / median / max; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "floor: a Win32 window of 640 x 480 under Wine"
for modo in attesa lampeggio; do
    avvia "$pavimento" "$modo"
    sleep 3
    server_di_wine
    misura "$([ "$modo" = attesa ] && echo "GetMessage" || echo "blinking cell")" "$ligar_pid" wineserver "$server_wine"
    ferma
done

echo "ligar.exe of $win"
mkdir -p "$lavoro/camp"
cp data/esempio/esempio.* "$lavoro/camp/"
cd "$lavoro/camp"
avvia "$exe"
cd - >/dev/null
server_di_wine
ligar_xvfb_finestra "$finestra"
xdotool windowfocus "$finestra_id"
sleep 4  # the title screen
misura "main menu" "$ligar_pid" wineserver "$server_wine"
# A new championship of 20 teams up to its first team name field.
ligar_xvfb_tasti g 1 n BackSpace 2 0 Return Return n
sleep 1
misura "text field" "$ligar_pid" wineserver "$server_wine"
ferma
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
