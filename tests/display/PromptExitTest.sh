#!/usr/bin/env bash
# The program ends as soon as its windows close, on a real X server with a clipboard manager
# running, as on a desktop: an Xvfb of its own, a clipboard manager that takes three seconds to
# save a clipboard, and a text the person copied in the Client Manager. After Ctrl+Q on the
# canvas the process must be gone well within a second.
#
#   PromptExitTest.sh PROGRAM CLIPBOARD_KEEPER DEMO_FOLDER
set -u

program=$1
keeper=$2
demo=$3
deadline_seconds=20
# Milliseconds from Ctrl+Q to the end of the process: generous beside the few tens a run takes,
# and short of the clipboard manager's three seconds.
allowed_ms=1000

work=$(mktemp -d "${TMPDIR:-/tmp}/kanvo_exit.XXXXXX")
. "$(dirname "${BASH_SOURCE[0]}")/XServer.sh"
start_x_server 1600x1000

"$keeper" serve 3000 > "$work/keeper.txt" 2>&1 &
helper_pid=$!
wait_for grep -q ready "$work/keeper.txt" || fail "the clipboard manager did not start"

enter_work_with_demo "$demo"
env -u KANVO_CANVAS_EVENTS QT_QPA_PLATFORM=xcb "$program" > out.txt 2> errors.txt &
program_pid=$!

wait_for has_window '^Kanvo Client Manager$' || fail "no Client Manager window"
wait_for has_window 'untitled$' || fail "no canvas window"
dialog=$(window_named '^Kanvo Client Manager$')
canvas=$(window_named 'untitled$')

# A text typed into the request box (90, 55, 175 x 55 dialog units) and copied.
read -r width height < <(xdotool getwindowgeometry --shell "$dialog" |
  awk -F= '/WIDTH/ {w=$2} /HEIGHT/ {h=$2} END {print w, h}')
xdotool mousemove --window "$dialog" $((170 * width / 282)) $((80 * height / 290)) click 1
xdotool type --delay 20 "sun circle 15"
xdotool key ctrl+a ctrl+c
holds_clipboard() { [ "$("$keeper" owner CLIPBOARD)" != 0 ]; }
wait_for holds_clipboard || fail "the copied text never reached the clipboard"

# Ctrl+Q on the canvas, and the time until the process is gone.
xdotool mousemove --window "$canvas" 300 300 click 1
started=$(date +%s%N)
xdotool key ctrl+q
ended() { ! kill -0 "$program_pid" 2> /dev/null; }
wait_for ended || fail "the program did not end after Ctrl+Q"
took_ms=$((($(date +%s%N) - started) / 1000000))
wait "$program_pid"
status=$?
program_pid=
[ "$status" -eq 0 ] || fail "exit status $status: $(cat errors.txt)"
[ "$took_ms" -le "$allowed_ms" ] ||
  fail "the program lived on ${took_ms} ms after Ctrl+Q (at most ${allowed_ms} ms)"
tail -n 1 client_log.txt | grep -q "^Application administrator now destroyed$" ||
  fail "client_log.txt ends with '$(tail -n 1 client_log.txt)'"

cd / && rm -rf "$work"
echo "The program ended ${took_ms} ms after Ctrl+Q."
