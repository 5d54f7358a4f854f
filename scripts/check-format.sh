#!/usr/bin/env bash
# Checks that every tracked C++ file matches .clang-format, with the clang-format that
# scripts/packages.txt installs. Lists the files that differ and ends with the command that
# fixes them; exits non-zero when there is any.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
if ! command -v clang-format > /dev/null; then
  echo "Formatting: clang-format is missing; make setup installs it." >&2
  exit 1
fi
if ! git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  echo "Formatting: not a git checkout, so there are no tracked files to check." >&2
  exit 1
fi
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
existing=()
for file in "${files[@]}"; do
  [ -f "$file" ] && existing+=("$file") # a file deleted in the working tree is not checked
done
# One run over all files: each place that differs is reported as "FILE:LINE:COLUMN: error: ...".
status=0
report=$(clang-format --dry-run -Werror "${existing[@]}" 2>&1) || status=$?
mapfile -t differing < <(printf '%s\n' "$report" |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ "$status" -ne 0 ] && [ ${#differing[@]} -eq 0 ]; then
  printf 'Formatting: clang-format could not check the files:\n%s\n' "$report" >&2
  exit 1
fi
[ ${#differing[@]} -eq 0 ] && exit 0
printf 'Not formatted: %s\n' "${differing[@]}" >&2
echo "Fix with: make format   ($(clang-format --version | head -n 1))" >&2
exit 1
