#!/usr/bin/env bash
# Search command to list filled, through the main dialog, against the mariadb client
# running the same statements to /dev/null, on a 31,434-row and a 1,000,000-row catalogue
# (servers of their own on free ports). Times are medians; the client's time leaves out
# its start and connect, measured with a statement that lists nothing.
set -euo pipefail
stack=$QUENMAR_SOURCE_DIR/stack
program=$QUENMAR_BUILD/bench/bench_search
dirs=()
errors=$(mktemp)
cleanup() {
    rm -f "$errors"
    for dir in "${dirs[@]}"; do
        "$stack/catalog-stop" "$dir" >/dev/null || true
        rm -rf "$dir"
    done
}
trap cleanup EXIT

source "$QUENMAR_SOURCE_DIR/bench/common.sh"
now_us() { echo $(($(date +%s%N) / 1000)); }

client() {
    mariadb --no-defaults -h127.0.0.1 -P"$port" -uB236658_wnpcgll -pAcct480193 E716189_rqc \
        --batch --quick -e "$1" >/dev/null
}

# The statements the program sends for a term: the second only when the first lists
# nothing. The terms here need no escaping.
statements() {
    local upper=${1^^} exact
    exact="select * from fdb_dlls where UPPER(dllname)='$upper'"
    if [ "$(client_count "$exact")" -gt 0 ]; then
        echo "$exact"
    else
        echo "$exact; select * from fdb_dlls where UPPER(dllname) LIKE '%$upper%'"
    fi
}
client_count() {
    mariadb --no-defaults -h127.0.0.1 -P"$port" -uB236658_wnpcgll -pAcct480193 E716189_rqc \
        -N -e "select count(*) from (${1}) as listed"
}

client_ms() {
    local sql=$1 runs=$2 start times=() base=()
    for _ in $(seq "$runs"); do
        start=$(now_us); client "select 1 from fdb_dlls where 0"; base+=($(($(now_us) - start)))
        start=$(now_us); client "$sql"; times+=($(($(now_us) - start)))
    done
    local t b
    t=$(printf '%s\n' "${times[@]}" | median)
    b=$(printf '%s\n' "${base[@]}" | median)
    awk -v t="$t" -v b="$b" 'BEGIN {printf "%.1f", (t - b) / 1000}'
}

for rows in 31434 1000000; do
    dir=$(mktemp -d)
    dirs+=("$dir")
    port=$(free_port)
    "$stack/catalog-start" "$port" "$dir" --rows "$rows" >/dev/null
    runs=$((rows > 100000 ? 3 : 7))
    for term in msvcr71.dll d3dx9 l; do
        results=()
        for _ in $(seq "$runs"); do
            results+=("$("$program" "$port" "$term" 2>"$errors")") || { cat "$errors" >&2; exit 1; }
        done
        ours=$(printf '%s\n' "${results[@]}" | awk '{print $1}' | median)
        read -r _ listed text growth <<<"${results[0]}"
        theirs=$(client_ms "$(statements "$term")" "$runs")
        ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN {printf "%.2f", a / b}')
        echo "search: $rows-row catalogue, '$term': $listed rows listed in $ours ms;" \
            "mariadb client $theirs ms; ratio $ratio; peak memory growth" \
            "$(awk -v g="$growth" -v t="$text" 'BEGIN {printf "%.1f MB for %.1f MB of text", g / 1e6, t / 1e6}')"
        if [ "$term" = l ]; then
            all_ratio[$rows]=$ratio
            all_memory[$rows]=$(awk -v g="$growth" -v t="$text" 'BEGIN {printf "%.2f", g / t}')
        fi
    done
done
echo "bench search_all_31434: ratio ${all_ratio[31434]} (target 1.5)"
echo "bench search_all_1000000: ratio ${all_ratio[1000000]} (target 1.5)"
echo "bench search_memory: ratio ${all_memory[1000000]} (target 2.5)"
