# Sourced by the catalog-* scripts.

# True while process PID runs. A killed server whose parent is gone may stay a zombie
# when nothing reaps it: that counts as not running.
process_running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    [[ ${stat##*) } != Z* ]]
}

# The pid of the server running from data directory $1, if one is. The pid file may be
# stale and name a pid that another program has since been given.
running_server() {
    local pid
    pid=$(cat "$1/mariadbd.pid" 2>/dev/null) && process_running "$pid" &&
        [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = mariadbd ] && echo "$pid"
}
