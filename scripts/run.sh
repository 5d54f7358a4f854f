#!/usr/bin/env bash
# Starts the client manager in demo/ as its working directory. On a desktop (DISPLAY or
# WAYLAND_DISPLAY set) it shows the canvas and the Client Manager; without a display it plays
# demo/tour.events on the offscreen platform and writes the snapshots and the logs.
set -euo pipefail
build=${1:-build}
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
case "$build" in
  /*) program="$build/manager/runkanvo" ;;
  *) program="$top/$build/manager/runkanvo" ;;
esac
if [ ! -x "$program" ]; then
  echo "The program is not built yet: $program is missing." >&2
  exit 1
fi
cd "$top/demo"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program"
fi
rm -rf snapshots
mkdir -p snapshots
KANVO_CANVAS_EVENTS=tour.events QT_QPA_PLATFORM=offscreen "$program"
echo "No display: the tour in demo/tour.events was played offscreen."
echo "Snapshots: $top/demo/snapshots/"
echo "Logs:      $top/demo/client_log.txt, $top/demo/engine_log.txt"
