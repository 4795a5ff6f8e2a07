#!/usr/bin/env bash
# Search command to list filled, through the main dialog, against the mariadb client
# running the statements the program sent (as the server's general query log recorded
# them) to /dev/null, on a 31,434-row and a 1,000,000-row catalogue (servers of their own
# on free ports). Times are medians; the client's time leaves out its start and connect,
# measured with a statement that lists nothing.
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
source "$stack/catalog-account"
now_us() { echo $(($(date +%s%N) / 1000)); }

client() {
    mariadb --no-defaults -h127.0.0.1 -P"$port" -u"$catalog_user" -p"$catalog_password" \
        "$catalog_database" --batch --quick -e "$1" >/dev/null
}

# The statements that the catalogue account sent, as the general query log LOG recorded
# them past byte FROM, each ended by ";" on a line of its own. An entry is
# [time] TAB thread-id SPACE command TAB argument; a statement may go on over the lines
# that follow its entry.
sent_statements() {
    tail -c +$(($2 + 1)) "$1" | awk -v account="$catalog_user@" '
        match($0, /^[^\t]*\t[ \t]*[0-9]+ [A-Za-z][A-Za-z ]*\t/) {
            if (open) print ";"
            open = 0
            head = substr($0, 1, RLENGTH - 1)
            sub(/^[^\t]*\t[ \t]*/, "", head)
            thread = head; sub(/ .*/, "", thread)
            command = head; sub(/^[0-9]+ /, "", command)
            argument = substr($0, RLENGTH + 1)
            if (command == "Connect") ours[thread] = index(argument, account) == 1
            if (command == "Query" && ours[thread]) { print argument; open = 1 }
            next
        }
        open { print }
        END { if (open) print ";" }'
}

# The second half of what sent_statements gives: bench_search makes its search twice.
second_search() {
    awk 'BEGIN {RS = "\n;\n"} {s[NR] = $0} END {
        if (NR % 2) { print "bench: the first search sent " NR " statements in all, not twice the same" > "/dev/stderr"; exit 1 }
        for (i = NR / 2 + 1; i <= NR; i++) print s[i] ";" }'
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
    log=$dir/general.log
    "$stack/catalog-start" "$port" "$dir" --rows "$rows" --general-log "$log" \
        --samples "$QUENMAR_BUILD/samples" >/dev/null
    export QUENMAR_CATALOG_SERVER=127.0.0.1:$port
    runs=$((rows > 100000 ? 3 : 7))
    for term in msvcr71.dll d3dx9 l; do
        results=()
        from=$(stat -c %s "$log")
        for _ in $(seq "$runs"); do
            results+=("$("$program" "$term" 2>"$errors")") || { cat "$errors" >&2; exit 1; }
            if [ -z "${sent:-}" ]; then
                sent=$(sent_statements "$log" "$from" | second_search)
            fi
        done
        ours=$(printf '%s\n' "${results[@]}" | awk '{print $1}' | median)
        read -r _ listed text first_growth growth <<<"${results[0]}"
        theirs=$(client_ms "$sent" "$runs")
        sent=
        ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN {printf "%.2f", a / b}')
        echo "search: $rows-row catalogue, '$term': $listed rows listed in $ours ms;" \
            "mariadb client $theirs ms; ratio $ratio; peak memory growth" \
            "$(awk -v f="$first_growth" -v g="$growth" -v t="$text" 'BEGIN {printf "%.1f MB on the first search, %.1f MB on the next, for %.1f MB of text", f / 1e6, g / 1e6, t / 1e6}')"
        if [ "$term" = l ]; then
            all_ratio[$rows]=$ratio
            all_memory[$rows]=$(awk -v g="$first_growth" -v t="$text" 'BEGIN {printf "%.2f", g / t}')
        fi
    done
done
echo "bench search_all_31434: ratio ${all_ratio[31434]} (target 1.5)"
echo "bench search_all_1000000: ratio ${all_ratio[1000000]} (target 1.5)"
echo "bench search_memory: ratio ${all_memory[1000000]} (target 2.5)"
