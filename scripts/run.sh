#!/usr/bin/env bash
# Starts the client manager in demo/ as its working directory.
set -euo pipefail
build=${1:-build}
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program="$top/$build/manager/runkanvo"
if [ ! -x "$program" ]; then
  echo "The program is not built yet: $program is missing." >&2
  exit 1
fi
cd "$top/demo"
exec "$program"
