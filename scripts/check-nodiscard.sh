#!/usr/bin/env bash
# Checks that every query of our classes is [[nodiscard]]: a const member function that returns
# a value, declared in a header of core/, client/, apps/, manager/ or platform/. Its answer is
# all it does, so a caller that drops it has made a mistake. Lists the declarations that lack
# the mark; exits non-zero when there is any. With arguments it checks those files instead.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- 'core/*.h' 'client/*.h' 'apps/*.h' 'manager/*.h' 'platform/*.h')
fi
# The engine's own calls are const in its interface, but ResponseQ and ResultQ take a line out
# of a queue and Query runs a statement: they are not queries in this sense.
exempt=" client/KVIfc.h:ResponseQ client/KVIfc.h:ResultQ client/KVIfc.h:Query "
status=0
for file in "${files[@]}"; do
  [ -f "$file" ] || continue
  awk -v file="$file" -v exempt="$exempt" '
    # A declaration inside a class: indented, a return type, a name, and "const" after its
    # parameters (on the same line or the lines that follow, up to ";" or "{").
    /^ +(static |virtual )?(const )?[A-Za-z_][A-Za-z0-9_:<>, ]*[*&]* [*&]*[A-Za-z_][A-Za-z0-9_]*\(/ {
      if ($0 ~ /\[\[nodiscard\]\]/ || $0 ~ /^ *(return|using|typedef|friend|else|case|if|for|while) /) next
      if ($0 ~ /^ *(static |virtual )?void /) next
      if ($0 ~ /operator/) next
      name = $0; sub(/\(.*/, "", name); sub(/.*[^A-Za-z0-9_]/, "", name)
      if (index(exempt, " " file ":" name " ") > 0) next
      declaration = $0; start = NR
      while (declaration !~ /[;{]/ && (getline more) > 0) declaration = declaration " " more
      head = declaration; sub(/[;{].*/, "", head)
      if (head ~ /\) *const( override)? *$/ || head ~ /\) *const( override)? *(= 0)? *$/)
        { printf "%s:%d: a query without [[nodiscard]]\n", file, start; bad = 1 }
    }
    END { exit bad }' "$file" >&2 || status=1
done
exit $status
