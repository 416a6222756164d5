#!/usr/bin/env bash
# Fails when a source file under src/ includes a folder above its own in the folder order of
# docs/ARCHITECTURE.md, from the lowest floor to the highest:
#
#   platform  frame  services  ui  economy  presentation  snake  world  run  content  app
#
# A file may include its own folder and any folder below it. Inside the engine layer, platform/core
# is the ground (it includes only core), and only app/ reaches the backends directly.
# scripts/include-debt.txt lists the upward includes that are still being taken apart, one
# "file -> included path" a line; a listed include that is gone must leave the list too.
set -euo pipefail
cd "$(dirname "$0")/.."

floors=(platform frame services ui economy presentation snake world run content app)
declare -A floor
for i in "${!floors[@]}"; do floor[${floors[$i]}]=$i; done

debt=scripts/include-debt.txt
found=$(mktemp)
trap 'rm -f "$found"' EXIT

while IFS= read -r file; do
  rel=${file#src/}
  own=${rel%%/*}
  [ -n "${floor[$own]+x}" ] || continue
  while IFS= read -r inc; do
    target=${inc%%/*}
    [ -n "${floor[$target]+x}" ] || continue
    bad=0
    if [ "${floor[$target]}" -gt "${floor[$own]}" ]; then bad=1; fi
    case "$rel" in
      platform/core/*) [[ $inc == platform/core/* ]] || bad=1 ;;
    esac
    if [[ $inc == platform/backend/* && $own != app && $rel != platform/backend/* && $rel != platform/testing/* ]]; then
      bad=1
    fi
    [ $bad = 1 ] && echo "$file -> $inc" >>"$found"
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files 'src/*.cpp' 'src/*.hpp' 'src/*.h' | sort)

sort -u -o "$found" "$found"
known=$(mktemp)
trap 'rm -f "$found" "$known"' EXIT
grep -v '^[[:space:]]*\(#\|$\)' "$debt" 2>/dev/null | sort -u >"$known" || true

status=0
new=$(comm -23 "$found" "$known")
if [ -n "$new" ]; then
  echo "Upward includes (a lower folder may not include a higher one; see docs/ARCHITECTURE.md):"
  echo "$new" | sed 's/^/  /'
  status=1
fi
gone=$(comm -13 "$found" "$known")
if [ -n "$gone" ]; then
  echo "These entries of $debt are gone from the code; take them off the list:"
  echo "$gone" | sed 's/^/  /'
  status=1
fi
[ $status = 0 ] && echo "include order: ok ($(wc -l <"$known") known upward includes left)"
exit $status
