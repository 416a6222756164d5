#!/usr/bin/env bash
# Sets up the machine, builds the game and plays it in a window. Extra arguments go to the game
# (see --help), e.g. scripts/play.sh --seed 7
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh release
exec build/release/src/app/doorsnake "$@"
