#!/usr/bin/env bash
# Launch to main window shown: Quenmar against a minimal Qt dialog program, median of
# several runs of each, launched in turn, under Qt's offscreen platform; in an existing
# installation of each kind: one that Wine made (the user's ~/.wine, a registry of
# thousands of keys) and the minimal one Quenmar writes without Wine. Before them, the
# first start in an empty home, which makes ~/.wine with Wine: one run, in seconds.
set -euo pipefail
source "$QUENMAR_SOURCE_DIR/bench/common.sh"
runs=31
quenmar=$QUENMAR_BUILD/bench/bench_startup_quenmar
reference=$QUENMAR_BUILD/bench/bench_startup_reference
home=$(mktemp -d)
minimal=$(mktemp -d)
trap 'rm -rf "$home" "$minimal"' EXIT
export QT_QPA_PLATFORM=offscreen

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
    local name=$1 label=$2 quenmar_ms=() reference_ms=()
    "$quenmar" >/dev/null 2>&1 || true  # warm the caches
    for _ in $(seq $runs); do
        quenmar_ms+=("$(launch_ms "$quenmar")")
        reference_ms+=("$(launch_ms "$reference")")
    done
    local q r
    q=$(printf '%s\n' "${quenmar_ms[@]}" | median)
    r=$(printf '%s\n' "${reference_ms[@]}" | median)
    echo "$label: Quenmar $q ms, minimal Qt dialog $r ms (median of $runs each, launched in turn)"
    awk -v q="$q" -v r="$r" -v name="$name" 'BEGIN {printf "bench %s: ratio %.2f (target 1.2)\n", name, q / r}'
}

if command -v wineboot >/dev/null; then
    ms=$(unset WINEPREFIX; HOME=$home launch_ms "$quenmar")
    [ -f "$home/.wine/system.reg" ] || { echo "bench: the first start made no ~/.wine" >&2; exit 1; }
    echo "first start in an empty home, Wine making ~/.wine: one run"
    awk -v ms="$ms" 'BEGIN {printf "bench startup_making_wine_prefix: %.1f s (one run)\n", ms / 1000}'
    WINEPREFIX=$home/.wine compare startup_wine_prefix "start in a prefix that Wine made"
else
    echo "start in a prefix that Wine made: skipped, Wine is not installed"
fi

# Without Wine along PATH, the first start writes the minimal installation.
WINEPREFIX=$minimal/prefix PATH=/nonexistent "$quenmar" >/dev/null 2>&1 || true
WINEPREFIX=$minimal/prefix compare startup "start in the minimal prefix"
