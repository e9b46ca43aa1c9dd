# An X server of our own on a display nobody else has, for the window test and
# the idle benchmark. Sourced: ligar_xvfb_avvia FOLDER starts it, sets DISPLAY
# and xvfb_pid; the caller stops it by that id.

ligar_xvfb_avvia() {
    local cartella=$1 numero
    : >"$cartella/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$cartella/display" 2>"$cartella/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        grep -q . "$cartella/display" && break
        sleep 0.1
    done
    numero=$(head -n1 "$cartella/display")
    if [ -z "$numero" ]; then
        echo "Xvfb did not start" >&2
        cat "$cartella/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$numero"
}
