#!/usr/bin/env bash
# Starts the client manager in demo/ as its working directory. On a desktop (DISPLAY or
# WAYLAND_DISPLAY set) it shows the canvas and the Client Manager; without a display it plays
# demo/tour.events on the offscreen platform and writes the snapshots and the logs. A run whose
# tour stops early is reported, and the script then ends with the program's status.
# KANVO_DEMO names another folder to run in (one holding a tour.events).
set -euo pipefail
build=${1:-build}
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
case "$build" in
  /*) program="$build/driver/runkanvo" ;;
  *) program="$top/$build/driver/runkanvo" ;;
esac
if [ ! -x "$program" ]; then
  echo "The program is not built yet: $program is missing." >&2
  exit 1
fi
demo=${KANVO_DEMO:-$top/demo}
cd "$demo"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program"
fi
rm -rf snapshots
mkdir -p snapshots
# The toolkit wants a runtime folder of the user's own; without one it warns on every run.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
status=0
# The tour starts from an empty request history of its own, so that every run shows the same.
KANVO_CANVAS_EVENTS=tour.events QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" \
  XDG_STATE_HOME="$runtime" "$program" || status=$?
shots=$(find snapshots -name '*.png' | wc -l)
if [ "$status" -ne 0 ]; then
  echo "No display: the tour in $demo/tour.events stopped early (exit status $status);" \
    "see the messages above. $shots snapshots were written." >&2
  exit "$status"
fi
echo "No display: the tour in $demo/tour.events was played offscreen; $shots snapshots written."
echo "Snapshots: $demo/snapshots/"
echo "Logs:      $demo/client_log.txt, $demo/engine_log.txt"
