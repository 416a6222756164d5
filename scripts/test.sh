#!/usr/bin/env bash
# Sets up the machine, checks the sources' format and the folder order of their includes, builds with
# warnings as errors and runs every check: all tests, the tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, a headless game run, a short windowed run under Xvfb whose
# screenshot must not be blank, the interface's screens at five window shapes under Xvfb, and each
# fuzz harness for a few seconds over its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

export CTEST_OUTPUT_ON_FAILURE=1
# The three build trees and their tests take about 10 GB; a full disk otherwise shows up much later as
# an assembler error in the middle of a build.
free_kb=$(df -Pk . | awk 'NR==2 {print $4}')
if [ "$free_kb" -lt $((10 * 1024 * 1024)) ]; then
  echo "warning: only $((free_kb / 1024)) MB free on $(df -P . | awk 'NR==2 {print $6}'); the checks need about 10 GB"
fi
xvfb() { xvfb-run -a -s "-screen 0 1080x1920x24" "$@"; }
jobs=${JOBS:-$(nproc)}

echo "== source format (clang-format, the repository's style)"
unformatted=$(git ls-files '*.cpp' '*.hpp' '*.h' | xargs clang-format --dry-run 2>&1 | grep -E '^[^:]+:[0-9]+:[0-9]+: warning' | cut -d: -f1 | sort -u || true)
if [ -n "$unformatted" ]; then
  echo "$unformatted" | sed 's/^/  not formatted: /'
  echo "run: git ls-files '*.cpp' '*.hpp' '*.h' | xargs clang-format -i"
  exit 1
fi
echo "== folder order of includes"
bash scripts/check-includes.sh

echo "== debug build (warnings are errors)"
WERROR=1 bash scripts/build.sh debug
echo "== tests"
xvfb ctest --test-dir build/debug -j "$jobs" --timeout 300

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
WERROR=1 bash scripts/build.sh asan
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
  xvfb ctest --test-dir build/asan -j "$jobs" --timeout 600

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
game=build/debug/src/app/doorsnake

echo "== headless game run"
"$game" --headless --frames 400 --seed 1 --data-dir "$out/data" --trace "$out/trace.jsonl" --dump "$out/dump.json"
grep -q '"scene":"game"' "$out/trace.jsonl" || { echo "headless run never reached the game scene"; exit 1; }
grep -q '"FIRST_SESSION": 0' "$out/dump.json" || { echo "FIRST_SESSION was not stored as 0"; exit 1; }

echo "== windowed run under Xvfb"
SDL_AUDIODRIVER=dummy xvfb "$game" --frames 150 --fixed-dt 0.015625 --data-dir "$out/data" --screenshot "$out/shot.png"
colors=$(identify -format "%k" "$out/shot.png")
[ "$colors" -gt 1 ] || { echo "the screenshot is blank ($colors colour)"; exit 1; }

echo "== the interface at five window shapes under Xvfb (screenshots in build/debug/layout-shots)"
# The layout test, windowed: each shape's screens are saved as pictures and their dumps checked for
# overlapping texts and boxes that leave the screen. The landscape window is wider than the usual screen.
shots=$PWD/build/debug/layout-shots
rm -rf "$shots"
SDL_AUDIODRIVER=dummy DOORSNAKE_LAYOUT_SHOTS="$shots" xvfb-run -a -s "-screen 0 1920x1920x24" \
  build/debug/tests/app_tests --gtest_filter='WindowShapes/LayoutTest.*'
for shot in "$shots"/*.png; do
  [ "$(identify -format "%k" "$shot")" -gt 1 ] || { echo "the screenshot $shot is blank"; exit 1; }
done

echo "== the readers of outside and stored data, fuzzed briefly (clang, libFuzzer, sanitizers)"
FUZZ_CHECK=1 bash scripts/fuzz.sh
echo "== all checks passed"
