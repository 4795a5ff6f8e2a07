#!/usr/bin/env bash
# tests/desktop/drive-run.sh USER CHECKOUT, on the virtual display run-as-user.sh made:
# starts CHECKOUT/run as USER, and again as root with SUDO_USER=USER, and each time
# installs a library through the window with the keys a user would press.
set -euo pipefail
user=$1 checkout=$2
home=$(getent passwd "$user" | cut -d: -f6)
wine_system=$home/.wine/drive_c/windows/syswow64
registered=$home/.wine/drive_c/windows/quenmar-registered.log
state=$home/.local/state/quenmar
path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
log=$(mktemp)
trap 'rm -f "$log"' EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- what ./run wrote:" >&2
    tail -n 40 "$log" >&2
    exit 1
}
# Polls CONDITION (a command) every tenth of a second for at most TENTHS tenths; fails
# with WHAT when it never holds or ./run ends first.
wait_for() {
    local tenths=$1 what=$2
    shift 2
    for ((i = 0; i < tenths; i++)); do
        "$@" && return 0
        kill -0 "$run" 2>/dev/null || fail "./run ended while waiting for $what"
        sleep 0.1
    done
    fail "no $what within $((tenths / 10)) s"
}
main_window_shown() { main=$(xdotool search --onlyvisible --name '^FREE Kestrin' 2>/dev/null | head -n 1) && [ -n "$main" ]; }
focus_left_main() { [ "$(xdotool getwindowfocus)" != "$main" ]; }
focus_back_on_main() { [ "$(xdotool getwindowfocus)" = "$main" ]; }
line_in() { grep -qF -- "$2" "$1" 2>/dev/null; }

# Searches NAME in the running Quenmar and installs its first row, as a user would.
install_through_window() {
    local name=$1
    wait_for 15000 "main window" main_window_shown
    # Keys pressed before the window has the focus would go nowhere.
    wait_for 100 "focus on the main window" focus_back_on_main
    # The focus starts on "Close": one Shift+Tab reaches the search box and three more
    # "Search DLL File"; from there Tab Tab Shift+Tab reaches "Download && Install".
    xdotool key --window "$main" shift+Tab
    xdotool type --window "$main" --delay 20 "${name%.dll}"
    xdotool key --window "$main" shift+Tab shift+Tab shift+Tab space Tab Tab shift+Tab space
    # The download dialog takes the focus, on "Cancel"; Tab reaches "Download".
    wait_for 300 "download dialog" focus_left_main
    xdotool key Tab space
    wait_for 600 "download of $name from the user's server" \
        line_in "$state/download/logs/access.log" "/$name HTTP"
    # "Install DLL" is pressed once the download has completed: a press while it still
    # runs reaches no button.
    for ((presses = 0; presses < 60; presses++)); do
        [ -f "$wine_system/$name" ] && break
        xdotool key space
        for ((t = 0; t < 10; t++)); do [ -f "$wine_system/$name" ] && break; sleep 0.1; done
    done
    wait_for 1200 "registration of $name" line_in "$registered" "$name"
}

# Ends Quenmar as Escape on its main window does (the success window has the focus until
# the user goes back to the main one), and waits for ./run to stop its servers and end.
close_quenmar() {
    xdotool windowfocus --sync "$main"
    xdotool key Escape
    for ((i = 0; i < 600; i++)); do kill -0 "$run" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$run" 2>/dev/null && fail "./run did not end within 60 s after Quenmar's window closed"
    wait "$run" || fail "./run ended with status $?"
}

check_installed() {
    local name=$1
    cmp -s "$wine_system/$name" "$checkout/build/samples/registering.dll" ||
        fail "$wine_system/$name is not the served library"
    [ "$(stat -c %U "$wine_system/$name")" = "$user" ] || fail "$name does not belong to $user"
    local foreign
    foreign=$(find "$home" ! -user "$user" -print -quit)
    [ -z "$foreign" ] || fail "$foreign in $user's home belongs to $(stat -c %U "$foreign")"
    # The servers were the user's, on ports above 1024, and are stopped.
    local port
    port=$(sed -n 's/^download-start: download server on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' "$log")
    [ -n "$port" ] && ((port > 1024)) || fail "the download server did not listen on a port above 1024"
    # A stopped server whose parent is gone stays a zombie where nothing reaps orphans.
    local servers
    servers=$(ps -u "$user" -o stat=,pid=,args= | awk '$1 !~ /^Z/ && $3 ~ /^(mariadbd|nginx)/')
    [ -z "$servers" ] || fail "servers of $user still run after ./run ended:"$'\n'"$servers"
    echo "ok: $2: $name installed into $wine_system and registered, from port $port"
}

echo "== ./run as $user"
runuser -u "$user" -- env -i PATH="$path" HOME="$home" USER="$user" LOGNAME="$user" \
    SHELL=/bin/bash DISPLAY="$DISPLAY" bash -c "cd '$checkout' && exec ./run" >"$log" 2>&1 &
run=$!
install_through_window msvcr120d.dll
close_quenmar
check_installed msvcr120d.dll "./run as $user"

echo "== sudo ./run, by $user"
: >"$log"
env -i PATH="$path" HOME=/root USER=root LOGNAME=root SHELL=/bin/bash DISPLAY="$DISPLAY" \
    SUDO_USER="$user" SUDO_UID="$(id -u "$user")" SUDO_GID="$(id -g "$user")" \
    bash -c "cd '$checkout' && exec ./run" >"$log" 2>&1 &
run=$!
install_through_window glut32.dll
close_quenmar
check_installed glut32.dll "sudo ./run"
