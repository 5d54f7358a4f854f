#!/usr/bin/env bash
# Checks that every table loop of the tests says which row failed. A table loop is a range-for
# over a local array ("for (const Case& c : cases)" with "cases[] = ..." in the same file) whose
# body asserts something. It must start with SCOPED_TRACE, unless it is one line whose single
# assertion names the row in its message ("<<"). Lists the loops that do not; exits non-zero
# when there is any. With no arguments it checks the tracked files under tests/.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- 'tests/*.cpp' 'tests/*.h')
fi
status=0
for file in "${files[@]}"; do
  [ -f "$file" ] || continue
  awk -v file="$file" '
    { line[NR] = $0 }
    match($0, /\[\] *=/) {
      name = substr($0, 1, RSTART - 1); sub(/.*[^A-Za-z0-9_]/, "", name); arrays[name] = 1
    }
    END {
      bad = 0
      for (i = 1; i <= NR; ++i) {
        if (line[i] !~ /^ *for \(const [A-Za-z_:<>]+&? &?[A-Za-z_]+ : [A-Za-z_]+\)/) continue
        range = line[i]; sub(/\).*/, "", range); sub(/.* : /, "", range)
        if (!(range in arrays)) continue
        if (line[i] ~ /\) *\{ *$/) {
          # A braced body: up to the closing brace at the loop'"'"'s own indentation.
          indent = line[i]; sub(/[^ ].*/, "", indent)
          body = ""; first = line[i + 1]
          for (j = i + 1; j <= NR && line[j] !~ "^" indent "}"; ++j) body = body line[j] "\n"
          if (body !~ /(EXPECT|ASSERT)_/) continue
          if (first ~ /SCOPED_TRACE/) continue
        } else {
          # One statement, which may run over several lines up to its ";".
          body = line[i]
          for (j = i + 1; j <= NR && body !~ /; *$/; ++j) body = body line[j]
          if (body !~ /(EXPECT|ASSERT)_/) continue
          if (body ~ /<</) continue
        }
        printf "%s:%d: a table loop that does not say which row failed (start it with SCOPED_TRACE)\n", file, i
        bad = 1
      }
      exit bad
    }' "$file" >&2 || status=1
done
exit $status
