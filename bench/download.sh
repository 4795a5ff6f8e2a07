#!/usr/bin/env bash
# A 64 MiB library from a local nginx: through the download dialog (every per-block
# change made), with the library's SHA-256 listed (checked as it is written) and without,
# and through a plain loop of 512-byte reads and writes, against
# `curl -o` of the same address. Times are medians of five runs.
set -euo pipefail
stack=$QUENMAR_SOURCE_DIR/stack
program=$QUENMAR_BUILD/bench/bench_download
dir=$(mktemp -d)
stage=$(mktemp -d)
errors=$(mktemp)
cleanup() {
    "$stack/download-stop" "$dir" >/dev/null || true
    rm -rf "$dir" "$stage" "$errors"
}
trap cleanup EXIT

source "$QUENMAR_SOURCE_DIR/bench/common.sh"

port=$(free_port)
"$stack/download-start" "$port" "$dir" --samples "$QUENMAR_BUILD/samples" >/dev/null
# A Windows image's head, so that the download is taken for a library, then noise.
{
    printf 'MZ%58s\x40\0\0\0PE\0\0\x4c\x01%18s' '' '' | tr ' ' '\0'
    head -c $((64 * 1024 * 1024 - 88)) /dev/urandom
} >"$dir/www/files/download/b/bench.dll"

url=http://127.0.0.1:$port/files/download/b/bench.dll
sum=$(sha256sum "$dir/www/files/download/b/bench.dll")
digest=${sum:0:64}

dialog=() unchecked=() loop=() curl=() growth=()
for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    curl -s -o "$stage/curl.dll" "$url"
    curl+=("$(awk -v ns=$(($(date +%s%N) - start)) 'BEGIN {printf "%.4f", ns / 1e9}')")
    result=$("$program" "$url" "$stage" 2>"$errors") || { cat "$errors" >&2; exit 1; }
    read -r u _ _ <<<"$result"
    result=$("$program" "$url" "$stage" "$digest" 2>"$errors") || { cat "$errors" >&2; exit 1; }
    read -r d l g <<<"$result"
    cmp -s "$stage/bench.dll" "$dir/www/files/download/b/bench.dll" ||
        { echo "bench download: the dialog's file differs from the served one" >&2; exit 1; }
    dialog+=("$d") unchecked+=("$u") loop+=("$l") growth+=("$g")
done
c=$(printf '%s\n' "${curl[@]}" | median)
d=$(printf '%s\n' "${dialog[@]}" | median)
u=$(printf '%s\n' "${unchecked[@]}" | median)
l=$(printf '%s\n' "${loop[@]}" | median)
g=$(printf '%s\n' "${growth[@]}" | median)
echo "download: 64 MiB through the dialog ${d} s with its SHA-256 checked, ${u} s without," \
    "a plain 512-byte loop ${l} s, curl -o ${c} s"
echo "bench download: ratio $(awk -v a="$d" -v b="$c" 'BEGIN {printf "%.2f", a / b}') (target 3)"
echo "bench download_unchecked: ratio $(awk -v a="$u" -v b="$c" 'BEGIN {printf "%.2f", a / b}') (no SHA-256 listed)"
echo "bench download_floor: ratio $(awk -v a="$l" -v b="$c" 'BEGIN {printf "%.2f", a / b}') (the plain loop against curl)"
echo "bench download_memory: $(awk -v g="$g" 'BEGIN {printf "%.1f", g / 1048576}') MiB peak growth (target 16)"
