#!/usr/bin/env bash
# The program once on a real X server, driven from outside as a person drives it: an Xvfb of
# its own (on a display it picks itself), the toolkit's xcb platform, and input that xdotool
# sends through the window system. Every step waits for the state it needs, up to a deadline.
#
#   RealDisplayTest.sh PROGRAM DEMO_FOLDER
set -u

program=$1
demo=$2
deadline_seconds=20

work=$(mktemp -d "${TMPDIR:-/tmp}/kanvo_display.XXXXXX")
. "$(dirname "${BASH_SOURCE[0]}")/XServer.sh"
start_x_server 1600x1000
# The request history the run keeps stays in the scratch folder.
export XDG_STATE_HOME="$work/state"
enter_work_with_demo "$demo"
env -u KANVO_CANVAS_EVENTS QT_QPA_PLATFORM=xcb "$program" > out.txt 2> errors.txt &
program_pid=$!

# The program's windows on the screen; an open drop-down list or menu is one more.
windows_shown() { xdotool search --onlyvisible --pid "$program_pid" | wc -l; }
more_windows_than() { [ "$(windows_shown)" -gt "$1" ]; }
named_exactly() { [ "$(xdotool getwindowname "$1")" = "$2" ]; }

# The canvas and the Client Manager appear with their titles, the dialog at (600, 0).
wait_for has_window '^Kanvo Client Manager$' || fail "no Client Manager window"
wait_for has_window 'untitled$' || fail "no canvas window"
dialog=$(window_named '^Kanvo Client Manager$')
canvas=$(window_named 'untitled$')
named_exactly "$canvas" "Kanvo — untitled" || fail "canvas title '$(xdotool getwindowname "$canvas")'"
at_600_0() { xdotool getwindowgeometry "$dialog" | grep -q 'Position: 600,0 '; }
wait_for at_600_0 || fail "dialog at $(xdotool getwindowgeometry "$dialog" | grep Position)"

# Where a control of the dialog template lies: dialog units scaled by the window's own size
# (282 x 290 units), so the test follows whatever font the dialog measured its units on.
read -r width height < <(xdotool getwindowgeometry --shell "$dialog" |
  awk -F= '/WIDTH/ {w=$2} /HEIGHT/ {h=$2} END {print w, h}')
unit_x() { echo $(($1 * width / 282)); }
unit_y() { echo $(($1 * height / 290)); }
click_at_units() {
  xdotool mousemove --window "$dialog" "$(unit_x "$1")" "$(unit_y "$2")" click 1
}

# Choosing myApp in the application box (10, 16, 65 wide) retitles the canvas.
shown=$(windows_shown)
click_at_units 40 22
wait_for more_windows_than "$shown" || fail "the application box did not open its list"
xdotool key Down Return
wait_for named_exactly "$canvas" "Kanvo — myApp" ||
  fail "canvas title after choosing myApp: '$(xdotool getwindowname "$canvas")'"

# A query typed into the edit box (90, 55, 175 x 55) and Enter: its pass shows the request and
# its result. myApp traces every pass to client_log.txt, which is read once the program has
# ended; the window system delivers the keys and the clicks below in order, so the pass is over
# before Close comes.
xdotool windowfocus "$dialog"
click_at_units 170 80
xdotool key ctrl+a
xdotool type --delay 20 "oscar orient"
xdotool key Return

# Closing from the canvas menu ("Close" is the last entry of the Canvas menu) ends the program.
shown=$(windows_shown)
xdotool mousemove --window "$canvas" 25 10 click 1
wait_for more_windows_than "$shown" || fail "the Canvas menu did not open"
xdotool key Up Return
ended() { ! kill -0 "$program_pid" 2> /dev/null; }
wait_for ended || fail "the program did not end after Close"
wait "$program_pid"
status=$?
program_pid=
[ "$status" -eq 0 ] || fail "exit status $status: $(cat errors.txt)"
tail -n 1 client_log.txt | grep -q "^Application administrator now destroyed$" ||
  fail "client_log.txt ends with '$(tail -n 1 client_log.txt)'"
query_pass=$'Queue of type: request\n\t\'oscar orient;\'\nQueue of type: result\n\t\'1j0\'\n\t\'0\'\n'
log=$(< client_log.txt)
[[ "$log" == *"$query_pass"* ]] || fail "no pass with the query and its result"

cd / && rm -rf "$work"
echo "The program ran on display $DISPLAY as a person uses it."
