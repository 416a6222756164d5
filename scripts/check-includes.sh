#!/usr/bin/env bash
# Fails when a source file under src/ includes a folder above its own in the folder order of
# docs/ARCHITECTURE.md, from the lowest floor to the highest:
#
#   platform  frame  services  ui  economy  presentation  snake  world  run  mods  content  app
#
# A file may include its own folder and any folder below it. Inside the engine layer, platform/core
# is the ground (it includes only core), and only app/ (and the backends and the test helpers
# themselves) reaches the backends directly.
set -euo pipefail
cd "$(dirname "$0")/.."

floors=(platform frame services ui economy presentation snake world run mods content app)
declare -A floor
for i in "${!floors[@]}"; do floor[${floors[$i]}]=$i; done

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

if [ -s "$found" ]; then
  echo "Upward includes (a lower folder may not include a higher one; see docs/ARCHITECTURE.md):"
  sort -u "$found" | sed 's/^/  /'
  exit 1
fi
echo "include order: ok"
