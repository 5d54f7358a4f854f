# What every real-display test shares, sourced after it has set `work` (its scratch folder) and
# `deadline_seconds`: the failure report, the clean-up of what it started, waiting for a state,
# and an X server of its own on a display it picks itself.
#
#   start_x_server WIDTHxHEIGHT   starts Xvfb, exports DISPLAY and a runtime folder of its own
#   start_window_manager          starts openbox on it, as a desktop has one
#   enter_work_with_demo DEMO     copies myApp's script, the image and the help files of the
#                                 demonstration folder DEMO into `work` and enters it
#   window_named TITLE            the first visible window whose title matches TITLE
#   has_window TITLE              true when there is one
#   stop_program                  ends the program the test started (program_pid) and waits
#   keep_screens                  copies the screens saved as screen-*.xwd to the folder
#                                 KANVO_KEEP_SCREENS names, when it names one

xvfb_pid=
program_pid=
helper_pid=
manager_pid=

fail() {
  echo "FAILED: $*" >&2
  if [ -n "${DISPLAY:-}" ] && command -v xwd > /dev/null; then
    xwd -root -silent -display "$DISPLAY" > "$work/screen.xwd" 2> /dev/null
  fi
  echo "The files of this run are kept in $work" >&2
  exit 1
}

cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2> /dev/null
  [ -n "$helper_pid" ] && kill "$helper_pid" 2> /dev/null
  [ -n "$manager_pid" ] && kill "$manager_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  wait 2> /dev/null
}
trap cleanup EXIT

enter_work_with_demo() {
  cp "$1"/myApp.kvs "$1"/Cat3.bmp "$1"/Kanvo.hlp "$1"/Kanvo_C.hlp "$work"/
  cd "$work" || fail "no working folder"
}

stop_program() {
  kill "$program_pid"
  wait "$program_pid" 2> /dev/null
  program_pid=
}

keep_screens() {
  [ -n "${KANVO_KEEP_SCREENS:-}" ] && cp "$work"/screen-*.xwd "$KANVO_KEEP_SCREENS"/ 2> /dev/null
  true
}

window_named() { xdotool search --onlyvisible --name "$1" | head -n 1; }
has_window() { [ -n "$(window_named "$1")" ]; }

# Runs "$@" until it succeeds or the deadline passes; false then.
wait_for() {
  local until=$((SECONDS + deadline_seconds))
  while ! "$@" > /dev/null 2>&1; do
    [ "$SECONDS" -ge "$until" ] && return 1
    sleep 0.05
  done
}

start_x_server() {
  local tool
  for tool in Xvfb xdotool; do
    command -v "$tool" > /dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
  done
  # The X server writes the display it chose to the descriptor given to -displayfd. Without
  # -noreset it would start over whenever its last client leaves (the probe below), and a
  # client connecting just then is refused.
  Xvfb -displayfd 3 -noreset -screen 0 "$1x24" -nolisten tcp 3> "$work/display" \
    2> "$work/xvfb.txt" &
  xvfb_pid=$!
  wait_for grep -q '[0-9]' "$work/display" || fail "Xvfb reported no display"
  export DISPLAY=":$(tr -d '[:space:]' < "$work/display")"
  wait_for xdotool getmouselocation || fail "display $DISPLAY does not answer"
  # The toolkit wants a runtime folder of the user's own; without one it warns on every run.
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR="$work/runtime"
}

start_window_manager() {
  command -v openbox > /dev/null || fail "openbox is not installed (scripts/setup.sh installs it)"
  command -v xprop > /dev/null || fail "xprop is not installed (scripts/setup.sh installs it)"
  # A configuration of its own, so that a user's openbox settings play no part.
  mkdir -p "$work/openbox"
  printf '<openbox_config xmlns="http://openbox.org/3.4/rc"/>\n' > "$work/openbox/rc.xml"
  openbox --sm-disable --config-file "$work/openbox/rc.xml" > "$work/openbox.txt" 2>&1 &
  manager_pid=$!
  # The window manager is there once it names its check window and the work area on the root
  # window.
  managing() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' &&
      xprop -root _NET_WORKAREA | grep -q ' = '
  }
  wait_for managing || fail "openbox did not start: $(cat "$work/openbox.txt")"
}
