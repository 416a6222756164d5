#!/usr/bin/env bash
# Plays the game under a window manager on the display xvfb-run opened and does to its window what a
# player does: DIR/steps lists the steps, one a line, run in order:
#   game ARGS...   start the game in the background with these arguments
#   other ARGS...  start a second copy the same way (it ends with this script)
#   focus-other    give the second copy's window the focus
#   until EVENT    wait (at most 20 s) until DIR/t.jsonl holds a trace line of that event
#   minimize | restore | resize W H | sleep S
#   wait           wait for the game to end; its exit code is this script's
set -euo pipefail
dir=$1
openbox >"$dir/openbox.log" 2>&1 &
wm=$!
other=""
trap 'kill $wm $other 2>/dev/null || true' EXIT
# The manager owns the screen once it names the current desktop.
for _ in $(seq 100); do xdotool get_desktop >/dev/null 2>&1 && break; sleep 0.1; done
game="" window="" otherWindow="" code=0
while read -r step args; do
  case $step in
    game)
      # shellcheck disable=SC2086
      "$DOORSNAKE" $args >"$dir/game.log" 2>&1 &
      game=$!
      window=$(xdotool search --sync --onlyvisible --pid "$game" | head -1)
      ;;
    other)
      # shellcheck disable=SC2086
      "$DOORSNAKE" $args >"$dir/other.log" 2>&1 &
      other=$!
      otherWindow=$(xdotool search --sync --onlyvisible --pid "$other" | head -1)
      ;;
    focus-other) xdotool windowactivate --sync "$otherWindow" ;;
    until)
      for _ in $(seq 200); do grep -q "\"event\":\"$args\"" "$dir/t.jsonl" 2>/dev/null && break; sleep 0.1; done ;;
    minimize) xdotool windowminimize --sync "$window" ;;
    restore) xdotool windowactivate --sync "$window" ;;
    # shellcheck disable=SC2086
    resize) xdotool windowsize --sync "$window" $args ;;
    sleep) sleep "$args" ;;
    wait) wait "$game" || code=$? ;;
  esac
done <"$dir/steps"
exit $code
