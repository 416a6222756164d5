#!/bin/bash
# Kills a process that stores preferences with SIGKILL many times over and checks after each kill
# that every value it had reported committed is in the file (the platform test that forks, kills
# and reopens, repeated). Usage: bench/prefs_kill_loop.sh [BUILD_DIR] [REPEATS]
set -euo pipefail
build=${1:-build/loads}
repeats=${2:-50}
exec "$build/tests/platform_tests" --gtest_filter=BackgroundPrefsTest.CommittedChangesSurviveSigkill \
  --gtest_repeat="$repeats" --gtest_brief=1
