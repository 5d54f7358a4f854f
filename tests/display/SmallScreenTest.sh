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
cp "$demo"/myApp.kvs "$demo"/Cat3.bmp "$demo"/Kanvo.hlp "$demo"/Kanvo_C.hlp "$work"/
cd "$work" || fail "no working folder"

window_named() { xdotool search --onlyvisible --name "$1" | head -n 1; }
has_window() { [ -n "$(window_named "$1")" ]; }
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

for scale in 1 1.5; do
  env -u KANVO_CANVAS_EVENTS QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$program" \
    > "out-$scale.txt" 2> "errors-$scale.txt" &
  program_pid=$!
  wait_for has_window '^Kanvo Client Manager$' || fail "scale $scale: no Client Manager window"
  wait_for has_window 'untitled$' || fail "scale $scale: no canvas window"
  dialog=$(window_named '^Kanvo Client Manager$')
  canvas=$(window_named 'untitled$')
  # The windows settle at their places; then they must lie on the screen.
  sleep 0.5
  on_screen "$canvas" || fail "scale $scale: the canvas at $(geometry_of "$canvas") is cut off"
  on_screen "$dialog" || fail "scale $scale: the dialog at $(geometry_of "$dialog") is cut off"
  read -r cx cy cw ch < <(geometry_of "$canvas")
  read -r dx dy dw dh < <(geometry_of "$dialog")
  [ "$cx" -eq 0 ] && [ "$cy" -eq 0 ] || fail "scale $scale: the canvas is at $cx,$cy, not 0,0"
  [ "$dy" -eq 0 ] || fail "scale $scale: the dialog's top is at $dy, not 0"
  # Its place is 600 to the right of the screen's left edge (in the toolkit's units), unless
  # that cuts it off: then its right edge is the screen's.
  place=$(awk -v s="$scale" 'BEGIN {printf "%d", 600 * s}')
  if [ $((place + dw)) -le "$screen_width" ]; then
    [ "$dx" -eq "$place" ] || fail "scale $scale: the dialog is at $dx, not at its place $place"
  else
    right=$((dx + dw))
    [ "$right" -ge "$screen_width" ] && [ "$right" -le $((screen_width + slack)) ] ||
      fail "scale $scale: the dialog at $dx ($dw wide) was not moved just enough"
  fi
  command -v xwd > /dev/null && xwd -root -silent > "$work/screen-$scale.xwd"
  kill "$program_pid"
  wait "$program_pid" 2> /dev/null
  program_pid=
done

if [ -n "${KANVO_KEEP_SCREENS:-}" ]; then
  cp "$work"/screen-*.xwd "$KANVO_KEEP_SCREENS"/ 2> /dev/null
fi
cd / && rm -rf "$work"
echo "The windows fit a ${screen_width} x ${screen_height} screen at both scales."
