#!/usr/bin/env bash
# The program as a screen reader meets it: an X server of its own with openbox, a session bus and
# the accessibility bus (at-spi2-core) in it, the toolkit's xcb platform speaking to that bus,
# and a reader's walk over the tree (ScreenReaderWalk.py, with python3-pyatspi). The Client Manager's
# controls are named and described, myApp is chosen with the keyboard, and the picture's parts
# are read and used through the bus.
#
#   ScreenReaderTest.sh PROGRAM DEMO_FOLDER
set -u

program=$1
demo=$2
deadline_seconds=20
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The whole run inside a session bus of its own, so that nothing of a desktop's takes part.
if [ -z "${KANVO_OWN_SESSION_BUS:-}" ]; then
  command -v dbus-run-session > /dev/null || { echo "FAILED: dbus-run-session is missing" >&2; exit 1; }
  KANVO_OWN_SESSION_BUS=1 exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@" 2> >(
    grep -v 'Failed to set fd limit' >&2)
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kanvo_screen_reader.XXXXXX")
. "$here/XServer.sh"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "at-spi2-core is not installed (scripts/setup.sh installs it)"
/usr/bin/python3 -c 'import pyatspi' 2> /dev/null ||
  fail "python3-pyatspi is not installed (scripts/setup.sh installs it)"
start_x_server 1280x900
start_window_manager
"$launcher" --launch-immediately > "$work/bus.txt" 2>&1 &
helper_pid=$!
export XDG_STATE_HOME="$work/state"
cp "$demo"/myApp.kvs "$demo"/Kanvo.hlp "$demo"/Kanvo_C.hlp "$work"/
cd "$work" || fail "no working folder"
# The toolkit speaks to the accessibility bus whether or not a reader has asked it to.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" > "$work/program.txt" 2>&1 &
program_pid=$!

manager_window() { xdotool search --onlyvisible --name '^Kanvo Client Manager$' | head -n 1; }
wait_for manager_window || fail "the Client Manager did not open"
xdotool windowactivate --sync "$(manager_window)"
timeout 60 /usr/bin/python3 "$here/ScreenReaderWalk.py" runkanvo "$work/tree.txt" ||
  fail "the reader's walk failed"
rm -rf "$work"
