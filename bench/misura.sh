# What a program costs while it waits, for the idle benchmarks (sourced by
# bench/inattivo.sh and bench/inattivo_windows.sh): they set secondi and giri,
# and xvfb_misurato to the X server's process.

# CPU nanoseconds, times put on a CPU and times it went to sleep of itself,
# summed over a process's threads. On a busy machine a thread is also taken
# off its CPU and put back without sleeping: the sleeps are its wake-ups
# without the machine's load in them.
conta() {
    local t s=0 n=0 v=0 run wait slices
    for t in /proc/"$1"/task/*; do
        read -r run wait slices <"$t/schedstat" 2>/dev/null || continue
        s=$((s + run))
        n=$((n + slices))
        v=$((v + $(awk '/^voluntary_ctxt_switches/ { print $2 }' "$t/status" 2>/dev/null || echo 0)))
    done
    echo "$s $n $v"
}

# min / median / max of the numbers on standard input; their median.
spread() { sort -g | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%s / %s / %s", v[1], m, v[NR] }'; }
mediana() { spread | awk -F' / ' '{ print $2 }'; }

# misura NAME PID [SERVER_NAME SERVER_PID]: the figures of one waiting state,
# giri times over secondi seconds: the CPU of all the program's threads as a
# share of one core and their wake-ups a second, the X server's CPU (and that
# of another server the program talks to, such as Wine's), resident memory
# and threads. The medians of the program's CPU, wake-ups and sleeps are left
# in $lavoro/mediane, for what a state costs beyond another.
misura() {
    local nome=$1 pid=$2 altro_nome=${3:-} altro=${4:-}
    local cpu=() sveglie=() sonni=() server=() altri=() altre=() i a0 n0 v0 a1 n1 v1 x0 x1 w0 m0 w1 m1 t0 t1
    for ((i = 0; i < giri; i++)); do
        read -r a0 n0 v0 <<<"$(conta "$pid")"
        read -r x0 _ <<<"$(conta "$xvfb_misurato")"
        [ -n "$altro" ] && read -r w0 m0 _ <<<"$(conta "$altro")"
        t0=$(date +%s%N)
        sleep "$secondi"
        read -r a1 n1 v1 <<<"$(conta "$pid")"
        read -r x1 _ <<<"$(conta "$xvfb_misurato")"
        [ -n "$altro" ] && read -r w1 m1 _ <<<"$(conta "$altro")"
        t1=$(date +%s%N)
        cpu+=("$(awk -v d=$((a1 - a0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.3f", d / t * 100 }')")
        sveglie+=("$(awk -v d=$((n1 - n0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.1f", d / t * 1e9 }')")
        sonni+=("$(awk -v d=$((v1 - v0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.1f", d / t * 1e9 }')")
        server+=("$(awk -v d=$((x1 - x0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.3f", d / t * 100 }')")
        if [ -n "$altro" ]; then
            altri+=("$(awk -v d=$((w1 - w0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.3f", d / t * 100 }')")
            altre+=("$(awk -v d=$((m1 - m0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.1f", d / t * 1e9 }')")
        fi
    done
    local rss fili oltre=""
    rss=$(awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
    fili=$(ls "/proc/$pid/task" | wc -l)
    [ -n "$altro" ] && oltre=$(printf '; %s %s %%, %s wake-ups/s' "$altro_nome" \
        "$(printf '%s\n' "${altri[@]}" | spread)" "$(printf '%s\n' "${altre[@]}" | spread)")
    printf '  %-14s CPU %s %% of a core, %s wake-ups/s (%s from a sleep); X server %s %%%s; %s MB resident, %s threads\n' \
        "$nome" "$(printf '%s\n' "${cpu[@]}" | spread)" "$(printf '%s\n' "${sveglie[@]}" | spread)" \
        "$(printf '%s\n' "${sonni[@]}" | spread)" "$(printf '%s\n' "${server[@]}" | spread)" "$oltre" "$rss" "$fili"
    [ -n "${lavoro:-}" ] && printf '%s %s %s\n' "$(printf '%s\n' "${cpu[@]}" | mediana)" \
        "$(printf '%s\n' "${sveglie[@]}" | mediana)" "$(printf '%s\n' "${sonni[@]}" | mediana)" >"$lavoro/mediane"
    return 0
}
