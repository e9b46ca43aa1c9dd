# What a program costs while it waits, for the idle benchmarks (sourced by
# bench/inattivo.sh and bench/inattivo_windows.sh): they set secondi and giri,
# and xvfb_misurato to the X server's process.

# CPU nanoseconds and times put on a CPU, summed over a process's threads.
conta() {
    local t s=0 n=0 run wait slices
    for t in /proc/"$1"/task/*/schedstat; do
        read -r run wait slices <"$t" 2>/dev/null || continue
        s=$((s + run))
        n=$((n + slices))
    done
    echo "$s $n"
}

# min / median / max of the numbers on standard input.
spread() { sort -g | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%s / %s / %s", v[1], m, v[NR] }'; }

# misura NAME PID [SERVER_NAME SERVER_PID]: the figures of one waiting state,
# giri times over secondi seconds: the CPU of all the program's threads as a
# share of one core and their wake-ups a second, the X server's CPU (and that
# of another server the program talks to, such as Wine's), resident memory
# and threads.
misura() {
    local nome=$1 pid=$2 altro_nome=${3:-} altro=${4:-}
    local cpu=() sveglie=() server=() altri=() altre=() i a0 n0 a1 n1 x0 x1 w0 m0 w1 m1 t0 t1
    for ((i = 0; i < giri; i++)); do
        read -r a0 n0 <<<"$(conta "$pid")"
        read -r x0 _ <<<"$(conta "$xvfb_misurato")"
        [ -n "$altro" ] && read -r w0 m0 <<<"$(conta "$altro")"
        t0=$(date +%s%N)
        sleep "$secondi"
        read -r a1 n1 <<<"$(conta "$pid")"
        read -r x1 _ <<<"$(conta "$xvfb_misurato")"
        [ -n "$altro" ] && read -r w1 m1 <<<"$(conta "$altro")"
        t1=$(date +%s%N)
        cpu+=("$(awk -v d=$((a1 - a0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.3f", d / t * 100 }')")
        sveglie+=("$(awk -v d=$((n1 - n0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.1f", d / t * 1e9 }')")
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
    printf '  %-14s CPU %s %% of a core, %s wake-ups/s; X server %s %%%s; %s MB resident, %s threads\n' "$nome" \
        "$(printf '%s\n' "${cpu[@]}" | spread)" "$(printf '%s\n' "${sveglie[@]}" | spread)" \
        "$(printf '%s\n' "${server[@]}" | spread)" "$oltre" "$rss" "$fili"
}
