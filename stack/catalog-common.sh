# Sourced by the catalog-* scripts.
#
# Everything a catalogue server owns is in its data directory DIR, so that servers that
# run at once (tests, three test programs side by side) never share a file:
#   db/             the server's data; db.new/ while it is set up (renamed db/ when done)
#   tmp/            its temporary folder (--tmpdir), for the setup as for the server
#   mariadbd.sock   socket;  mariadbd.pid  pid file;  catalog.lock  see lock_directory
#   mariadbd.err    error log;  mariadbd.out  what the server writes before it opens it
#   install.log     mariadb-install-db's output;  seeded, seed.tsv  the loaded catalogue
# A server that starts deletes every temporary table file ("#sql*") in its tmpdir; with
# the shared /tmp, a server or setup starting beside another took that one's tables away
# ("ERROR: 1051 Unknown table 'mysql.tmp_user_sys'").

# Takes DIR's lock for the rest of the calling script (on file descriptor 9): a
# catalog-start or catalog-stop on DIR waits for the one already at work there.
# The servers live in the system's sbin folders, which a user's PATH may leave out.
PATH=$PATH:/usr/sbin:/sbin

lock_directory() {
    exec 9>>"$1/catalog.lock"
    flock -w 300 9 || {
        echo "$2: another catalog-start or catalog-stop on $1 did not finish within 300 s" >&2
        exit 1
    }
}

# True while process PID runs. A killed server whose parent is gone may stay a zombie
# when nothing reaps it: that counts as not running.
process_running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    [[ ${stat##*) } != Z* ]]
}

# The arguments of process PID, one a line.
process_arguments() {
    tr '\0' '\n' <"/proc/$1/cmdline" 2>/dev/null
}

# The pid of the server running from data directory $1 (as catalog-start names it), if
# one is. The pid file may be stale and name a pid that another program, or another
# directory's server, has since been given: the process must be a mariadbd of $1/db.
running_server() {
    local pid args
    pid=$(cat "$1/mariadbd.pid" 2>/dev/null) && [[ $pid =~ ^[0-9]+$ ]] && process_running "$pid" &&
        [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = mariadbd ] &&
        args=$(process_arguments "$pid") && grep -Fxq -- "--datadir=$1/db" <<<"$args" &&
        echo "$pid"
}

# The size of FILE in bytes, 0 when there is none.
file_size() {
    stat -c %s "$1" 2>/dev/null || echo 0
}

# Prints the last lines of FILE (what was written past byte OFFSET, when given), indented,
# under "  the end of FILE:". Nothing when that part is empty.
log_end() {
    local file=$1 from=${2:-0} text
    text=$(tail -c +$((from + 1)) "$1" 2>/dev/null | tail -n 25) || true
    [ -n "$text" ] || return 0
    echo "  the end of $file:"
    sed 's/^/    /' <<<"$text"
}

# Closes every file descriptor above 2 that this shell holds, so that a server started
# from it keeps none of its caller's: the directory's lock, a test program's sockets.
close_inherited_descriptors() {
    local fd
    for fd in "/proc/$BASHPID/fd/"*; do
        fd=${fd##*/}
        ((fd > 2)) && eval "exec $fd>&-" 2>/dev/null
    done
    return 0
}
