# A CUPS server of our own, for the tests that print through a real one.
# Sourced. ligar_cupsd_avvia FOLDER PORT starts cupsd in the foreground of a
# background job, with every file of it in FOLDER, listening on 127.0.0.1:PORT
# only, keeping the files of every job in FOLDER/spool; it sets cupsd_pid and
# returns non-zero when the server does not answer. ligar_cupsd_server FOLDER
# CUPS-CLIENTE does the same on a free port that the test's client finds,
# trying three, and sets cupsd_server to the server's address.
# ligar_cupsd_ferma stops it.
# With ligar_cupsd_file_device=Yes queues may print into a file
# (file:///dev/null), which keeps the job and needs no printer driver.
# cupsd only runs as root here: the callers check. LIGAR_CUPSD names another
# cupsd to run (a missing one shows what a test does when none starts).

cupsd_pid=""
ligar_cupsd_file_device=${ligar_cupsd_file_device:-No}
ligar_cupsd=${LIGAR_CUPSD:-cupsd}

ligar_cupsd_ferma() {
    [ -n "$cupsd_pid" ] || return 0
    kill -TERM "$cupsd_pid" 2>/dev/null
    for _ in $(seq 100); do
        kill -0 "$cupsd_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$cupsd_pid" 2>/dev/null && kill -KILL "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
    cupsd_pid=""
    return 0
}

ligar_cupsd_avvia() {
    local T=$1 porta=$2
    mkdir -p "$T/etc/ppd" "$T/spool" "$T/tmp" "$T/cache" "$T/state" "$T/log"
    chmod 755 "$T"
    # Filters run as lp and write their temporary files here.
    chown root:lp "$T/tmp" && chmod 1770 "$T/tmp"
    cat >"$T/etc/cups-files.conf" <<FINE
ServerRoot $T/etc
RequestRoot $T/spool
TempDir $T/tmp
CacheDir $T/cache
StateDir $T/state
AccessLog $T/log/access_log
ErrorLog $T/log/error_log
PageLog $T/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
SystemGroup root
FileDevice $ligar_cupsd_file_device
Printcap $T/state/printcap
FINE
    cat >"$T/etc/cupsd.conf" <<FINE
Listen 127.0.0.1:$porta
LogLevel info
PreserveJobFiles Yes
PreserveJobHistory Yes
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
FINE
    "$ligar_cupsd" -f -c "$T/etc/cupsd.conf" -s "$T/etc/cups-files.conf" >"$T/log/cupsd.out" 2>&1 &
    cupsd_pid=$!
    for _ in $(seq 50); do
        kill -0 "$cupsd_pid" 2>/dev/null || break
        timeout 5 lpstat -h "127.0.0.1:$porta" -r 2>/dev/null | grep -q "is running" && return 0
        sleep 0.2
    done
    ligar_cupsd_ferma
    return 1
}

ligar_cupsd_server() {
    local T=$1 cliente=$2 porta
    cupsd_server=""
    for _ in 1 2 3; do
        porta=$("$cliente" porta) || continue
        if ligar_cupsd_avvia "$T" "$porta"; then
            cupsd_server="127.0.0.1:$porta"
            return 0
        fi
    done
    return 1
}
