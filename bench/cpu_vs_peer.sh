#!/usr/bin/env bash
# CPU cost of Doorsnake against a peer, GNOME Nibbles, each alone in its own Xvfb with its window at
# 720 x 1280: the game playing an input script that steers the snake round the start room, the game
# idle on its title, and the peer playing a game against its computer worms. Prints CPU seconds (user + system, all
# threads) per minute of each, the X server's share beside it, and each ratio against the goal: the
# game at most half the peer's figure.
#
#   bash bench/cpu_vs_peer.sh [GAME]     GAME defaults to build/release/src/app/doorsnake
#   SECONDS_EACH=20 bash bench/cpu_vs_peer.sh     a shorter measurement (default 60 s each)
#
# It installs nothing: GNOME Nibbles, Xvfb and xdotool must be there already.
set -euo pipefail
cd "$(dirname "$0")/.."

game=${1:-build/release/src/app/doorsnake}
each=${SECONDS_EACH:-60}
warmup=${WARMUP_SECONDS:-6}  # past the preloader and the first room's glide
goal=0.5

peer_game=$(PATH="$PATH:/usr/games" command -v gnome-nibbles || true)  # Debian installs games there
if [ -z "$peer_game" ]; then
  echo "gnome-nibbles is missing: run apt-get install gnome-nibbles"
  exit 2
fi
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing: run bash scripts/setup.sh"; exit 2; }
done
[ -x "$game" ] || { echo "no game at $game: build it first (cmake --preset release && cmake --build build/release)"; exit 2; }

work=$(mktemp -d)
xvfb=""
app=""
cleanup() {
  [ -n "$app" ] && kill -KILL "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A square of two cells a side, turned every 40 frames, for longer than any measurement. The snake
# never meets itself on it; the game's trace tells if it died all the same (the figure would then
# hold the still continue screen), and the result says so.
python3 - "$work/loop.txt" <<'EOF'
import sys
keys = ["UP", "RIGHT", "DOWN", "LEFT"]
with open(sys.argv[1], "w") as out:
    out.write("# the snake circles the start room\n")
    for i, frame in enumerate(range(10, 60 * 600, 40)):
        out.write(f"{frame} key {keys[i % 4]}\n")
EOF

# CPU seconds so far of a process (every thread); the command name may hold spaces.
cpu_of() {
  local stat
  stat=$(cat "/proc/$1/stat")
  stat=${stat##*) }
  awk -v hz="$(getconf CLK_TCK)" '{ printf "%.3f\n", ($12 + $13) / hz }' <<<"$stat"
}

# measure LABEL COMMAND...: prints "LABEL app_seconds_per_minute server_seconds_per_minute".
measure() {
  local label=$1
  shift
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  exec 3>&-
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
  "$@" >"$work/$label.log" 2>&1 &
  app=$!
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && xdotool windowsize "$window" 720 1280 2>/dev/null || echo "($label: no window found to resize)" >&2
  if [ "$label" = peer ]; then
    # Through its first-run pages ("Let's Play", players, controls: "Next", "Next", "Start") into a
    # game of one human and three computer worms; the buttons sit at the bottom middle at this size.
    sleep 2
    for y in 1229 1232 1232 1232; do
      xdotool mousemove 359 "$y" click 1 2>/dev/null || true
      sleep 1.5
    done
  fi
  sleep "$warmup"
  local a0 x0 a1 x1
  a0=$(cpu_of "$app")
  x0=$(cpu_of "$xvfb")
  sleep "$each"
  kill -0 "$app" 2>/dev/null || { echo "$label ended before the measurement did:" >&2; tail -n 5 "$work/$label.log" >&2; exit 1; }
  a1=$(cpu_of "$app")
  x1=$(cpu_of "$xvfb")
  kill -TERM "$app" 2>/dev/null || true
  for _ in $(seq 30); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
  rm -f "$work/display"
  awk -v l="$label" -v a0="$a0" -v a1="$a1" -v x0="$x0" -v x1="$x1" -v t="$each" \
    'BEGIN { printf "%s %.2f %.2f\n", l, (a1 - a0) * 60 / t, (x1 - x0) * 60 / t }'
}

export SDL_AUDIODRIVER=dummy
echo "measuring ${each} s each after ${warmup} s of warm-up..."
play=$(measure play "$game" --scene game --data-dir "$work/data-play" --seed 1 --input "$work/loop.txt" \
  --trace "$work/play.jsonl")
title=$(measure title "$game" --data-dir "$work/data-title")
peer=$(measure peer "$peer_game")

read -r _ play_cpu play_x <<<"$play"
read -r _ title_cpu title_x <<<"$title"
read -r _ peer_cpu peer_x <<<"$peer"
printf '\nCPU seconds per minute, 720 x 1280 under Xvfb (X server beside it):\n'
printf '  %-26s %7.2f s   (X server %.2f s)\n' "doorsnake, playing" "$play_cpu" "$play_x"
printf '  %-26s %7.2f s   (X server %.2f s)\n' "doorsnake, idle title" "$title_cpu" "$title_x"
printf '  %-26s %7.2f s   (X server %.2f s)\n' "gnome-nibbles, playing" "$peer_cpu" "$peer_x"
ratio() { awk -v a="$1" -v b="$2" -v g="$goal" 'BEGIN {
  r = b > 0 ? a / b : 0; printf "%.2fx the peer (goal <= %.1fx: %s)", r, g, r <= g ? "met" : "missed" }'; }
deaths=$(grep -c '"event":"OnDie"' "$work/play.jsonl" 2>/dev/null || true)
[ "${deaths:-0}" = 0 ] || printf '  (the snake died %s times while playing: that figure holds a still screen too)\n' "$deaths"
printf '  playing:    %s\n' "$(ratio "$play_cpu" "$peer_cpu")"
printf '  idle title: %s\n' "$(ratio "$title_cpu" "$peer_cpu")"
