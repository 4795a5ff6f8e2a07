# Sourced by the benchmark scripts.

# A port of 127.0.0.1 that nothing listens on now.
free_port() {
    local port
    for port in $(shuf -i 20000-60000 -n 100); do
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
    done
    echo "bench: no free port found" >&2
    exit 1
}

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
