# Sourced by the catalog-* scripts.

# True while PID is a running MariaDB server. A killed server whose parent is gone may
# stay a zombie when nothing reaps it, and a stale pid file may name a reused pid: both
# count as not running.
server_alive() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    [[ $stat == *"(mariadbd) "* && ${stat#*) } != Z* ]]
}

# The pid of the server running from data directory $1, if one is.
running_server() {
    local pid
    pid=$(cat "$1/mariadbd.pid" 2>/dev/null) && server_alive "$pid" && echo "$pid"
}
