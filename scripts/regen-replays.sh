#!/usr/bin/env bash
# Rewrites the expected traces of the golden replays (tests/fixtures/replays/<name>/expected.jsonl)
# from the game built in BUILD_DIR (default build/debug), and says which of them changed. Only for
# a behaviour change made on purpose: the golden replay test exists to catch the others.
#
#   bash scripts/regen-replays.sh [BUILD_DIR]
#
# Each replay runs twice; a replay whose two traces differ is not deterministic, so nothing of it
# is written and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/debug}
game=$build/src/app/doorsnake
[[ -x $game ]] || { echo "no game binary at $game (build it first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
for dir in tests/fixtures/replays/*/; do
  name=$(basename "$dir")
  read -r -a args <"$dir/args.txt"
  for run in 1 2; do
    "$game" --headless "${args[@]}" --input "$dir/input.txt" --data-dir "$work/$name-$run" \
      --trace "$work/$name-$run.jsonl" >"$work/$name-$run.log" 2>&1 ||
      { echo "$name: the game failed (see its output below)" >&2; cat "$work/$name-$run.log" >&2; exit 1; }
  done
  if ! cmp -s "$work/$name-1.jsonl" "$work/$name-2.jsonl"; then
    echo "$name: two runs gave different traces, left unchanged" >&2
    diff "$work/$name-1.jsonl" "$work/$name-2.jsonl" | head -n 10 >&2 || true
    status=1
    continue
  fi
  if [[ -f $dir/expected.jsonl ]] && cmp -s "$work/$name-1.jsonl" "$dir/expected.jsonl"; then
    echo "$name: unchanged"
  else
    if [[ -f $dir/expected.jsonl ]]; then echo "$name: changed"; else echo "$name: new"; fi
    cp "$work/$name-1.jsonl" "$dir/expected.jsonl"
  fi
done
exit $status
