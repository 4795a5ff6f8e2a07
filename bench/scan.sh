#!/usr/bin/env bash
# `Quenmar --missing` on a program whose closure holds 200 libraries of a prefix that
# wineboot made, against reading those files once with cat; medians of several runs of
# each, in turn, caches warm. The libraries are copies whose "Wine builtin DLL" mark is
# overwritten, so that the scan takes them for the user's own and follows their imports.
# Also the scan's peak memory.
set -euo pipefail
source "$QUENMAR_SOURCE_DIR/bench/common.sh"
runs=9
count=200
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build "$QUENMAR_BUILD" --target Quenmar bench_scan_program >/dev/null
source_prefix=$(ls -d "$QUENMAR_BUILD"/wine-prefixes/wine-*-win64 2>/dev/null | head -n 1 || true)
if [ -z "$source_prefix" ]; then
    source_prefix=$work/prefix
    WINEPREFIX=$source_prefix WINEARCH=win64 wineboot -i >/dev/null 2>&1
fi

program=$work/program
mkdir -p "$program"
names=()
for file in "$source_prefix"/drive_c/windows/syswow64/*.dll; do
    [ "$(dd if="$file" bs=1 skip=64 count=16 status=none)" = "Wine builtin DLL" ] || continue
    name=$(basename "$file")
    cp "$file" "$program/$name"
    printf 'Our own library!' | dd of="$program/$name" bs=1 seek=64 conv=notrunc status=none
    names+=("$name")
    ((${#names[@]} < count)) || break
done
"$QUENMAR_BUILD/bench/bench_scan_program" "$program/program.exe" "${names[@]}"
bytes=$(cat "$program"/* | wc -c)

ms() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN {printf "%.2f", ns / 1e6}'
}
scan=(env WINEPREFIX="$work/empty-prefix" "$QUENMAR_BUILD/quenmar" --missing "$program/program.exe")
mkdir -p "$work/empty-prefix"
"${scan[@]}" >/dev/null || true
scans=() cats=()
for _ in $(seq $runs); do
    scans+=("$(ms "${scan[@]}")")
    cats+=("$(ms sh -c "cat '$program'/* >/dev/null")")
done
scan_ms=$(printf '%s\n' "${scans[@]}" | median)
cat_ms=$(printf '%s\n' "${cats[@]}" | median)
peak_kib=$(/usr/bin/time -f %M "${scan[@]}" 2>&1 >/dev/null | tail -n 1)
echo "scan: ${#names[@]} libraries, $((bytes / 1024)) KiB; Quenmar --missing $scan_ms ms," \
    "cat $cat_ms ms; peak memory $((peak_kib / 1024)) MiB"
echo "bench scan: ratio $(awk -v a="$scan_ms" -v b="$cat_ms" 'BEGIN {printf "%.2f", a / b}') (target 2)"
