# An X server of our own on a display nobody else has, for the window test and
# the idle benchmark. Sourced: ligar_xvfb_lavoro makes the working folder
# $lavoro and, at exit, stops the program ($ligar_pid) and the server
# ($xvfb_pid) by their ids and removes the folder; ligar_xvfb_avvia FOLDER
# starts the server and sets DISPLAY and xvfb_pid.

ligar_xvfb_finisci() {
    set +e
    [ -n "$ligar_pid" ] && kill "$ligar_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$lavoro"
}

ligar_xvfb_lavoro() {
    lavoro=$(mktemp -d)
    xvfb_pid="" ligar_pid=""
    trap ligar_xvfb_finisci EXIT
}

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
