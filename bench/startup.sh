#!/usr/bin/env bash
# Launch to main window shown: Quenmar against a minimal Qt dialog program, median of
# several runs of each, under Qt's offscreen platform. Then the same in a prefix that Wine
# itself made, whose registry holds thousands of keys, when Wine is there.
set -euo pipefail
runs=15
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
prefix=$(mktemp -d)
wine_prefix=$(mktemp -d)
trap 'rm -rf "$prefix" "$wine_prefix"' EXIT
export QT_QPA_PLATFORM=offscreen WINEPREFIX=$prefix

median_ms() {
    local times=()
    for _ in $(seq $runs); do
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)] / 1000}'
}

"$QUENMAR_BUILD/bench/bench_startup_quenmar" >/dev/null 2>&1 || true  # warm the caches, make the prefix
quenmar=$(median_ms "$QUENMAR_BUILD/bench/bench_startup_quenmar")
reference=$(median_ms "$QUENMAR_BUILD/bench/bench_startup_reference")
echo "startup: Quenmar ${quenmar} ms, minimal Qt dialog ${reference} ms (median of $runs)"
awk -v q="$quenmar" -v r="$reference" 'BEGIN {printf "bench startup: ratio %.2f (target 1.3)\n", q / r}'

if [ ! -x "$wine" ]; then
    echo "startup in a prefix made by Wine: skipped, there is no $wine"
    exit 0
fi
# The server saves the registry only when it ends.
WINEPREFIX=$wine_prefix WINEDEBUG=-all "$wine" wineboot --init >/dev/null 2>&1
WINEPREFIX=$wine_prefix "$wineserver" -w
export WINEPREFIX=$wine_prefix
"$QUENMAR_BUILD/bench/bench_startup_quenmar" >/dev/null 2>&1 || true
quenmar=$(median_ms "$QUENMAR_BUILD/bench/bench_startup_quenmar")
reference=$(median_ms "$QUENMAR_BUILD/bench/bench_startup_reference")
echo "startup in a prefix made by Wine: Quenmar ${quenmar} ms, minimal Qt dialog ${reference} ms (median of $runs)"
awk -v q="$quenmar" -v r="$reference" 'BEGIN {printf "bench startup_wine_prefix: ratio %.2f (target 1.3)\n", q / r}'
