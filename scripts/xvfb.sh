# An X server of our own on a display nobody else has, for the window test and
# the benchmarks of the window. Sourced: ligar_xvfb_lavoro makes the working
# folder $lavoro (with the window's settings folder, XDG_CONFIG_HOME, in it)
# and, at exit, stops the program ($ligar_pid) and the server ($xvfb_pid) by
# their ids and removes the folder; ligar_xvfb_avvia FOLDER
# starts the server and sets DISPLAY and xvfb_pid; ligar_xvfb_finestra
# LIGAR-FINESTRA waits for the program's window, sets finestra_id and where
# the picture is in it (scala, ox, oy), and puts the pointer in its middle;
# ligar_xvfb_banco PROGRAM... starts a benchmark: it checks that the programs
# are built, installs what the tests need and makes the working folder;
# ligar_xvfb_tasti KEYSYM... types keys one at a time, with time for each.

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
    # The window remembers its size in the user's settings: each run has
    # settings of its own, so that no run starts as another left it.
    export XDG_CONFIG_HOME="$lavoro/config"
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

ligar_xvfb_finestra() {
    local finestra=$1
    finestra_id=""
    for _ in $(seq 200); do
        finestra_id=$(xdotool search --name '^Ligar$' 2>/dev/null | head -n1 || true)
        [ -n "$finestra_id" ] && break
        sleep 0.1
    done
    if [ -z "$finestra_id" ]; then
        echo "no window titled Ligar appeared" >&2
        return 1
    fi
    read -r scala ox oy <<<"$("$finestra" dove "$finestra_id")"
    # The program puts the pointer in the middle of the picture; ours goes
    # there too, so that the cursor it draws is where the real pointer is.
    xdotool mousemove --window "$finestra_id" $((ox + 320 * scala)) $((oy + 240 * scala))
}

ligar_xvfb_banco() {
    local p
    for p in "$@"; do
        [ -x "$p" ] || { echo "$p is missing: build first (cmake, ninja)" >&2; exit 1; }
    done
    . scripts/deps.sh
    ligar_deps test
    ligar_xvfb_lavoro
}

ligar_xvfb_tasti() {
    local k
    for k in "$@"; do
        xdotool key "$k"
        sleep 0.6
    done
}

# Whether process PID ends within TENTHS tenths of a second.
ligar_xvfb_attendi_fine() {
    local pid=$1 decimi=$2 _
    for _ in $(seq "$decimi"); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    ! kill -0 "$pid" 2>/dev/null
}
