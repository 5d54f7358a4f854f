#!/usr/bin/env bash
# The program's windows on a small screen, on a real X server: an Xvfb of its own of 1366 x 768
# pixels, the toolkit's xcb platform, once at the toolkit's own scale and once at 1.5. The canvas
# fits the screen whole, its log and status bar included; the Client Manager keeps its place
# beside the canvas where that fits, and is moved just enough to show whole where it does not.
#
#   SmallScreenTest.sh PROGRAM DEMO_FOLDER
set -u

program=$1
demo=$2
deadline_seconds=20
screen_width=1366
screen_height=768

work=$(mktemp -d "${TMPDIR:-/tmp}/kanvo_small_screen.XXXXXX")
. "$(dirname "${BASH_SOURCE[0]}")/XServer.sh"
start_x_server "${screen_width}x${screen_height}"
enter_work_with_demo "$demo"

# x y width height of a window, in the screen's pixels.
geometry_of() {
  xdotool getwindowgeometry --shell "$1" |
    awk -F= '/^X=/ {x=$2} /^Y=/ {y=$2} /WIDTH/ {w=$2} /HEIGHT/ {h=$2} END {print x, y, w, h}'
}
# At a scale of 1.5 the toolkit's whole units fall on half pixels, and an edge may be rounded
# one pixel out.
slack=1
# The window lies whole on the screen.
on_screen() {
  local x y w h
  read -r x y w h < <(geometry_of "$1")
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le $((screen_width + slack)) ] &&
    [ $((y + h)) -le $((screen_height + slack)) ]
}

# The dialog's expected left edge at a scale, in the screen's pixels: 600 to the right of the
# screen's left edge (in the toolkit's units), unless that cuts it off: then its right edge is
# the screen's.
dialog_fits_at_place() { [ $((place + $1)) -le "$screen_width" ]; }
# The windows stand where they belong: both whole on the screen, the canvas at the top left,
# the dialog at the top, at its place or moved just enough. Quiet: the checks after it say what
# is wrong.
placed() {
  local cx cy cw ch dx dy dw dh
  on_screen "$canvas" && on_screen "$dialog" || return 1
  read -r cx cy cw ch < <(geometry_of "$canvas")
  read -r dx dy dw dh < <(geometry_of "$dialog")
  [ "$cx" -eq 0 ] && [ "$cy" -eq 0 ] && [ "$dy" -eq 0 ] || return 1
  if dialog_fits_at_place "$dw"; then [ "$dx" -eq "$place" ]; else
    [ $((dx + dw)) -ge "$screen_width" ] && [ $((dx + dw)) -le $((screen_width + slack)) ]
  fi
}
# The window manager and the toolkit may place a window more than once while it is mapped:
# the windows have settled when they are placed and two readings in a row agree.
last_places=
settled() {
  local now
  now="$(geometry_of "$canvas") $(geometry_of "$dialog")"
  [ "$now" = "$last_places" ] && placed && return 0
  last_places=$now
  return 1
}

for scale in 1 1.5; do
  env -u KANVO_CANVAS_EVENTS QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$program" \
    > "out-$scale.txt" 2> "errors-$scale.txt" &
  program_pid=$!
  wait_for has_window '^Kanvo Client Manager$' || fail "scale $scale: no Client Manager window"
  wait_for has_window 'untitled$' || fail "scale $scale: no canvas window"
  dialog=$(window_named '^Kanvo Client Manager$')
  canvas=$(window_named 'untitled$')
  place=$(awk -v s="$scale" 'BEGIN {printf "%d", 600 * s}')
  # Wait until the windows have settled; the checks below say what is wrong when they did not.
  last_places=
  wait_for settled
  on_screen "$canvas" || fail "scale $scale: the canvas at $(geometry_of "$canvas") is cut off"
  on_screen "$dialog" || fail "scale $scale: the dialog at $(geometry_of "$dialog") is cut off"
  read -r cx cy cw ch < <(geometry_of "$canvas")
  read -r dx dy dw dh < <(geometry_of "$dialog")
  [ "$cx" -eq 0 ] && [ "$cy" -eq 0 ] || fail "scale $scale: the canvas is at $cx,$cy, not 0,0"
  [ "$dy" -eq 0 ] || fail "scale $scale: the dialog's top is at $dy, not 0"
  if dialog_fits_at_place "$dw"; then
    [ "$dx" -eq "$place" ] || fail "scale $scale: the dialog is at $dx, not at its place $place"
  else
    right=$((dx + dw))
    [ "$right" -ge "$screen_width" ] && [ "$right" -le $((screen_width + slack)) ] ||
      fail "scale $scale: the dialog at $dx ($dw wide) was not moved just enough"
  fi
  command -v xwd > /dev/null && xwd -root -silent > "$work/screen-$scale.xwd"
  stop_program
done

keep_screens
cd / && rm -rf "$work"
echo "The windows fit a ${screen_width} x ${screen_height} screen at both scales."
