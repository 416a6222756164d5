#!/usr/bin/env bash
# Configures and builds one preset (debug, release or asan). Warnings are errors when WERROR=1.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
werror=${WERROR:-0}
jobs=${JOBS:-$(nproc)}
cmake --preset "$preset" -DDOORSNAKE_WERROR=$([ "$werror" = 1 ] && echo ON || echo OFF) >/dev/null
cmake --build "build/$preset" -j "$jobs"
