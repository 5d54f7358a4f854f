#!/usr/bin/env bash
# The program under a window manager, as on a desktop: an Xvfb of its own of 1366 x 768 pixels
# with openbox, which frames each window (a title bar above, a border below), the toolkit's xcb
# platform, once at the toolkit's own scale and once at 1.5. The canvas's frame, and with it the
# log and the status bar, lies whole in the screen's work area, and so does the Client
# Manager's. The Client Manager has the focus at start, and the canvas's keys work from it.
#
#   WindowManagerTest.sh PROGRAM DEMO_FOLDER
set -u

program=$1
demo=$2
deadline_seconds=20

work=$(mktemp -d "${TMPDIR:-/tmp}/kanvo_window_manager.XXXXXX")
. "$(dirname "${BASH_SOURCE[0]}")/XServer.sh"
start_x_server 1366x768
start_window_manager
export XDG_STATE_HOME="$work/state"
enter_work_with_demo "$demo"

# The work area: left top right bottom of the screen without the panels.
read -r area_left area_top area_width area_height < <(xprop -root _NET_WORKAREA |
  sed 's/.*= //; s/,//g' | awk '{print $1, $2, $3, $4}')
area_right=$((area_left + area_width))
area_bottom=$((area_top + area_height))
# The frame the window manager drew around a window, left top right bottom, in the screen's
# pixels; nothing until the window manager has framed the window.
frame_of() {
  local extents x y w h
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ,)
  [ -n "$extents" ] || return 1
  read -r left right top bottom <<< "$extents"
  [ "$((left + right + top + bottom))" -gt 0 ] || return 1
  read -r x y w h < <(xwininfo -id "$1" |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
         /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
  echo $((x - left)) $((y - top)) $((x + w + right)) $((y + h + bottom))
}
# The window is framed, and the frame lies whole in the work area.
frame_fits() {
  local frame l t r b
  frame=$(frame_of "$1") || return 1
  read -r l t r b <<< "$frame"
  [ "$l" -ge "$area_left" ] && [ "$t" -ge "$area_top" ] && [ "$r" -le "$area_right" ] &&
    [ "$b" -le "$area_bottom" ]
}
is_active() { [ "$(xdotool getactivewindow)" = "$1" ]; }

for scale in 1 1.5; do
  env -u KANVO_CANVAS_EVENTS QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$program" \
    > "out-$scale.txt" 2> "errors-$scale.txt" &
  program_pid=$!
  wait_for has_window '^Kanvo Client Manager$' || fail "scale $scale: no Client Manager window"
  wait_for has_window 'untitled$' || fail "scale $scale: no canvas window"
  dialog=$(window_named '^Kanvo Client Manager$')
  canvas=$(window_named 'untitled$')
  # The window manager frames the windows a moment after they appear; the canvas fits itself
  # again once it knows its frame.
  wait_for frame_fits "$canvas" ||
    fail "scale $scale: the canvas's frame $(frame_of "$canvas") is not inside the work area" \
      "$area_left $area_top $area_right $area_bottom"
  wait_for frame_fits "$dialog" ||
    fail "scale $scale: the dialog's frame $(frame_of "$dialog") is not inside the work area"
  wait_for is_active "$dialog" || fail "scale $scale: the Client Manager has not the focus at start"
  command -v xwd > /dev/null && xwd -root -silent > "$work/screen-$scale.xwd"

  # Ctrl+H from the Client Manager opens the request history. The window system may tell the
  # program that the dialog is active a moment after it told the window manager; the key is
  # pressed again until the history shows (pressing it twice shows the one window).
  ctrl_h_shows_history() { xdotool key ctrl+h && has_window '^Request history$'; }
  wait_for ctrl_h_shows_history ||
    fail "scale $scale: Ctrl+H with the Client Manager active opened no request history"
  stop_program
done

keep_screens
cd / && rm -rf "$work"
echo "The windows fit a 1366 x 768 screen with openbox's frames at both scales."
