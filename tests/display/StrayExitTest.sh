#!/usr/bin/env bash
# Nothing but a deliberate close ends the program, under a window manager as on a desktop: an
# Xvfb of its own with openbox, the toolkit's xcb platform, myApp chosen and its picture used
# with the mouse, then the Client Manager closed and reopened by its keys and its close box,
# and the keys that close a window pressed where they must close only that window. The program
# lives through all of it; Ctrl+Q then ends it with status 0.
#
#   StrayExitTest.sh PROGRAM DEMO_FOLDER
set -u

program=$1
demo=$2
deadline_seconds=20

work=$(mktemp -d "${TMPDIR:-/tmp}/kanvo_stray_exit.XXXXXX")
. "$(dirname "${BASH_SOURCE[0]}")/XServer.sh"
start_x_server 1366x768
start_window_manager
export XDG_STATE_HOME="$work/state"
enter_work_with_demo "$demo"
env -u KANVO_CANVAS_EVENTS QT_QPA_PLATFORM=xcb "$program" > out.txt 2> errors.txt &
program_pid=$!

has_no_window() { [ -z "$(window_named "$1")" ]; }
named_exactly() { [ "$(xdotool getwindowname "$1")" = "$2" ]; }
is_active() { [ "$(xdotool getactivewindow)" = "$1" ]; }
alive() { kill -0 "$program_pid" 2> /dev/null || fail "the program ended after $1: $(cat errors.txt)"; }
# A click on the close box of a window's frame, which openbox draws at the right of the title
# bar: the window manager asks the program to close that window, as a person's click does.
click_close_box() {
  local x y w h left right top bottom
  read -r x y w h < <(xwininfo -id "$1" |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
         /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ,)
  xdotool mousemove $((x + w + right - 10)) $((y - top / 2)) click 1
}
# The pass a click or a button gave is in client_log.txt as soon as it ends.
logged() { grep -qF -- "$1" client_log.txt; }

wait_for has_window '^Kanvo Client Manager$' || fail "no Client Manager window"
wait_for has_window 'untitled$' || fail "no canvas window"
dialog=$(window_named '^Kanvo Client Manager$')
canvas=$(window_named 'untitled$')
wait_for is_active "$dialog" || fail "the Client Manager has not the focus at start"

# myApp chosen in the application box (10, 16, 65 wide in the dialog's 282 x 290 units).
read -r width height < <(xdotool getwindowgeometry --shell "$dialog" |
  awk -F= '/WIDTH/ {w=$2} /HEIGHT/ {h=$2} END {print w, h}')
xdotool mousemove --window "$dialog" $((40 * width / 282)) $((22 * height / 290)) click 1
opened_list() { [ "$(xdotool search --onlyvisible --pid "$program_pid" | wc -l)" -gt 2 ]; }
wait_for opened_list || fail "the application box did not open its list"
xdotool key Down Return
wait_for named_exactly "$canvas" "Kanvo — myApp" || fail "myApp was not chosen"

# The first click on the arrow: the canvas is not the active window yet, so the window manager
# gives it the focus with the same press. It reaches myApp as a click on "oscar".
read -r cwidth cheight < <(xdotool getwindowgeometry --shell "$canvas" |
  awk -F= '/WIDTH/ {w=$2} /HEIGHT/ {h=$2} END {print w, h}')
arrow_click() { xdotool mousemove --window "$canvas" $((cwidth * 63 / 100)) $((cheight * 405 / 1000)) click 1; }
arrow_click
wait_for logged "Pivot now shown" || fail "the click on the arrow reached no method"
alive "the first click on the arrow"
arrow_click
arrow_click
alive "more clicks on the arrow"

# myApp's own "Close" button, the last of its menu buttons: it ends myApp, not the program.
xdotool mousemove --window "$canvas" $((cwidth * 65 / 100)) $((cheight * 45 / 1000)) click 1
# Its pass is over once client_log.txt says that no application runs.
myapp_ended() { logged "Application begins: untitled" && [ "$(grep -c "Application begins: untitled" client_log.txt)" -ge 2 ]; }
wait_for myapp_ended || { alive "myApp's Close button"; fail "myApp's Close button did not end myApp"; }
alive "myApp's Close button"
named_exactly "$canvas" "Kanvo — untitled" || fail "the canvas is not untitled after myApp's Close"

# Ctrl+W and Escape in the Client Manager close it alone; its close box too.
xdotool windowactivate --sync "$dialog"
wait_for is_active "$dialog" || fail "the Client Manager did not come to the front"
xdotool key ctrl+w
alive "Ctrl+W in the Client Manager"
xdotool key Escape
wait_for has_no_window '^Kanvo Client Manager$' || fail "Escape did not close the Client Manager"
alive "Escape in the Client Manager"
xdotool windowactivate --sync "$canvas"
xdotool key ctrl+m
wait_for has_window '^Kanvo Client Manager$' || fail "Ctrl+M did not reopen the Client Manager"
dialog=$(window_named '^Kanvo Client Manager$')
click_close_box "$dialog"
wait_for has_no_window '^Kanvo Client Manager$' || fail "the close box did not close the Client Manager"
alive "the Client Manager's close box"

# The request history's window closes by itself as well.
xdotool windowactivate --sync "$canvas"
xdotool key ctrl+h
wait_for has_window '^Request history$' || fail "no request history"
history=$(window_named '^Request history$')
xdotool windowactivate --sync "$history"
xdotool key Escape
wait_for has_no_window '^Request history$' || fail "Escape did not close the request history"
alive "Escape in the request history"


# Ctrl+Q ends the program, as it should.
xdotool windowactivate --sync "$canvas"
xdotool key ctrl+q
ended() { ! kill -0 "$program_pid" 2> /dev/null; }
wait_for ended || fail "Ctrl+Q did not end the program"
wait "$program_pid"
status=$?
program_pid=
[ "$status" -eq 0 ] || fail "exit status $status: $(cat errors.txt)"
tail -n 1 client_log.txt | grep -q "^Application administrator now destroyed$" ||
  fail "client_log.txt ends with '$(tail -n 1 client_log.txt)'"

cd / && rm -rf "$work"
echo "Only Ctrl+Q ended the program."
