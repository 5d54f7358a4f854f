#!/usr/bin/env bash
# A Python method that runs away, stopped from the canvas as a person stops it, on a real X
# server under a window manager: once with Esc, once with the Canvas menu's "Interrupt Python
# code" chosen from the keyboard (Alt+C opens the menu, where it is the only entry not greyed).
# Each time the method ends with KeyboardInterrupt where it stood, and the session goes on: the
# next method answers. Then a new version of the file that runs away as it loads is reloaded
# and stopped with Esc too: it is not loaded, and the run ends as its events say.
#
#   MethodInterruptTest.sh PROGRAM
set -u

program=$1
deadline_seconds=20

work=$(mktemp -d "${TMPDIR:-/tmp}/kanvo_interrupt.XXXXXX")
. "$(dirname "${BASH_SOURCE[0]}")/XServer.sh"
start_x_server 1366x768
start_window_manager
export XDG_STATE_HOME="$work/state"
cd "$work" || fail "no working folder"

mkdir apps
cat > apps/spinner.py << 'PYTHON'
import kanvo

kanvo.Appl("spinner")
kanvo.traceQueues = True
spins = 0

@kanvo.method()
def spin(argument):
    global spins
    spins += 1
    open("spinning-%d" % spins, "w").close()
    while True:
        pass

@kanvo.method()
def after(argument):
    kanvo.addResult("still here after %d" % spins)

# The next version runs away as it loads.
@kanvo.method()
def stick(argument):
    with open(__file__, "w") as new_version:
        new_version.write("""import kanvo
kanvo.Appl("spinner")
open("loading", "w").close()
while True:
    pass
""")
PYTHON
printf 'select 6\nrespond spin\nrespond spin\nrespond after\nrespond stick\nreload\nclose\n' \
  > events.txt

env -u KANVO_CANVAS_EVENTS QT_QPA_PLATFORM=xcb "$program" --apps apps --events events.txt \
  > out.txt 2> errors.txt &
program_pid=$!

# The canvas is the active window while the method runs, as after a click on it.
interrupt_with() {
  wait_for test -e "$1" || fail "the method did not start ($1): $(cat errors.txt)"
  local canvas
  wait_for has_window 'spinner$' || fail "no canvas window"
  canvas=$(window_named 'spinner$')
  xdotool windowactivate --sync "$canvas" 2> /dev/null
  # Past the moment the method is first asked, so the window knows that a method runs.
  sleep 0.6
  shift
  xdotool key --delay 150 "$@"
}
interrupt_with spinning-1 Escape
interrupt_with spinning-2 alt+c Return
interrupt_with loading Escape

ended() { ! kill -0 "$program_pid" 2> /dev/null; }
wait_for ended || fail "the program did not go on after the interrupts: $(cat errors.txt)"
wait "$program_pid"
status=$?
program_pid=
[ "$status" -eq 0 ] || fail "exit status $status: $(cat errors.txt)"
stops=$(grep -c "method 'spin' of application 'spinner' failed: KeyboardInterrupt (apps/spinner.py:" errors.txt)
[ "$stops" -eq 2 ] || fail "$stops interrupts named with the file and line: $(cat errors.txt)"
grep -q "still here after 2" client_log.txt || fail "the session did not go on: $(cat errors.txt)"
grep -q "not loaded: KeyboardInterrupt (apps/spinner.py:" errors.txt ||
  fail "the file that ran away as it loaded was not stopped: $(cat errors.txt)"

cd / && rm -rf "$work"
