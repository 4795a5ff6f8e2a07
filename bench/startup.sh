#!/usr/bin/env bash
# Launch to main window shown: Quenmar against a minimal Qt dialog program, median of
# several runs of each, launched in turn, under Qt's offscreen platform. Then the same in a prefix that Wine
# itself made, whose registry holds thousands of keys, when Wine is there.
set -euo pipefail
source "$QUENMAR_SOURCE_DIR/bench/common.sh"
runs=15
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
prefix=$(mktemp -d)
wine_prefix=$(mktemp -d)
trap 'rm -rf "$prefix" "$wine_prefix"' EXIT
export QT_QPA_PLATFORM=offscreen WINEPREFIX=$prefix

# Milliseconds that one launch of the program takes.
launch_ms() {
    local start end
    start=$(date +%s%N)
    "$1" >/dev/null 2>&1
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN {printf "%.1f", ns / 1e6}'
}

# Launches the two programs in turn, so that whatever else the machine does weighs on
# both alike, and prints the medians and their ratio.
compare() {
    local name=$1 label=$2 quenmar=() reference=()
    "$QUENMAR_BUILD/bench/bench_startup_quenmar" >/dev/null 2>&1 || true  # warm the caches, make the prefix
    for _ in $(seq $runs); do
        quenmar+=("$(launch_ms "$QUENMAR_BUILD/bench/bench_startup_quenmar")")
        reference+=("$(launch_ms "$QUENMAR_BUILD/bench/bench_startup_reference")")
    done
    local q r
    q=$(printf '%s\n' "${quenmar[@]}" | median)
    r=$(printf '%s\n' "${reference[@]}" | median)
    echo "$label: Quenmar $q ms, minimal Qt dialog $r ms (median of $runs each, launched in turn)"
    awk -v q="$q" -v r="$r" -v name="$name" 'BEGIN {printf "bench %s: ratio %.2f (target 1.3)\n", name, q / r}'
}

compare startup startup

if [ ! -x "$wine" ]; then
    echo "startup in a prefix made by Wine: skipped, there is no $wine"
    exit 0
fi
# The server saves the registry only when it ends.
WINEPREFIX=$wine_prefix WINEDEBUG=-all "$wine" wineboot --init >/dev/null 2>&1
WINEPREFIX=$wine_prefix "$wineserver" -w
export WINEPREFIX=$wine_prefix
compare startup_wine_prefix "startup in a prefix made by Wine"
