# Sourced by ./run and tools/screenshot: the local catalogue and download server, with
# their data in one folder, on ports any user may bind, for one Quenmar at a time.
#   local_stack_lock DIR   takes DIR for the calling shell (on descriptor 8, until it
#                          ends), or fails when another run has it
#   local_stack_start DIR  starts both (DIR/catalog, DIR/download) and exports
#                          QUENMAR_CATALOG_SERVER and QUENMAR_DOWNLOAD_BASE for them
#   local_stack_stop DIR   stops them
# The servers' scripts are beside this file.
local_stack=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

local_stack_lock() {
    mkdir -p "$1"
    exec 8<"$1"
    flock -n 8 || {
        echo "Quenmar's local servers in $1 are in use by another run; close that Quenmar first" >&2
        return 1
    }
}

local_stack_start() {
    local dir=$1 catalog_port download_port
    # Servers that a killed run left behind: the lock says none of them is in use.
    local_stack_stop "$dir"
    catalog_port=$(start_on_free_port catalog-start "$dir/catalog" 3306 $(seq 13306 13335)) || return 1
    download_port=$(start_on_free_port download-start "$dir/download" $(seq 8080 8109)) || return 1
    export QUENMAR_CATALOG_SERVER=127.0.0.1:$catalog_port
    # The host name stays the one that Quenmar asks for by default.
    export QUENMAR_DOWNLOAD_BASE=http://download.quenmar.localhost:$download_port/files/download/
}

local_stack_stop() {
    "$local_stack/download-stop" "$1/download" >/dev/null || true
    "$local_stack/catalog-stop" "$1/catalog" >/dev/null || true
}

# Starts the server with SCRIPT in DIR on the first free port of PORTS and prints that
# port. The start scripts exit with 3 when their port is taken.
start_on_free_port() {
    local script=$1 dir=$2 port said status
    shift 2
    for port in "$@"; do
        status=0
        said=$("$local_stack/$script" "$port" "$dir" 2>&1) || status=$?
        case $status in
            0) echo "$said" >&2; echo "$port"; return 0 ;;
            3) ;;
            *) echo "$said" >&2; return 1 ;;
        esac
    done
    echo "$script: ports $1 to ${!#} are all taken" >&2
    return 1
}
