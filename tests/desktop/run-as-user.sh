#!/usr/bin/env bash
# tests/desktop/run-as-user.sh SOURCE_DIR
# ./run as a desktop user meets it, on a virtual display: a user of the test's own, with
# a copy of the checkout in their home and no Windows installation yet, starts ./run; it
# builds Quenmar as that user, starts the servers on ports a user may bind and runs the
# window, in which the test searches, downloads and installs a library with the keys a
# user would press. Then the same as `sudo ./run` leaves it: root with SUDO_USER set.
# Each time the library must land in the user's own ~/.wine, registered, from the user's
# own servers, and nothing in the user's home may belong to anyone else.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
here=$source_dir/tests/desktop
if [ "$(id -u)" != 0 ]; then
    echo "skipped: making a user of the test's own needs root"
    exit 77
fi

user=quenmar-desktop
work=$(mktemp -d)
chmod 755 "$work"
home=$work/home
remove_user() {
    pkill -KILL -u "$user" 2>/dev/null || true
    # A process killed just now may hold the account for a moment.
    for _ in $(seq 50); do userdel "$user" 2>/dev/null && break; id "$user" >/dev/null 2>&1 || break; sleep 0.1; done
}
cleanup() {
    remove_user
    rm -rf "$work"
}
# An account that a killed run left behind.
id "$user" >/dev/null 2>&1 && remove_user
trap cleanup EXIT
useradd --home-dir "$home" --create-home --shell /bin/bash --user-group "$user"

# The checkout as the user would have cloned it: the working tree's files, theirs.
checkout=$home/quenmar
runuser -u "$user" -- mkdir "$checkout"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    (cd "$source_dir" && while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done) |
    tar -C "$source_dir" --null -T - -cf - |
    runuser -u "$user" -- tar -C "$checkout" -xf -

# The display accepts any local client, as a desktop session accepts its user's.
xvfb-run -a -s "-ac -screen 0 1024x768x24" bash "$here/drive-run.sh" "$user" "$checkout"
