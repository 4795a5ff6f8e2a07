# Sourced by the download-* scripts.
source "$(dirname "${BASH_SOURCE[0]}")/../catalog-common.sh"

# The sample libraries that the server sends under the catalogue's names.
sample_libraries=(registering.dll no-export.dll failing.dll)

# The pid of the nginx running from directory $1 (absolute), if one is. The pid file may
# be stale and name a pid that another program, or another directory's server, has since
# been given: nginx's master names its directory in its title.
running_nginx() {
    local pid
    pid=$(cat "$1/nginx.pid" 2>/dev/null) && [[ $pid =~ ^[0-9]+$ ]] && process_running "$pid" &&
        [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = nginx ] &&
        [[ $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null) == *" -p $1/ "* ]] && echo "$pid"
}
