#!/usr/bin/env bash
# Builds the libFuzzer harnesses (tests/fuzz: one per reader of outside or stored data) with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer in build/fuzz, then fuzzes each for SECONDS
# (default 300), one after another. New inputs go to build/fuzz/fuzz/<name>/new, a crashing, leaking
# or hanging input to build/fuzz/fuzz/<name>/artifacts/; the committed seeds in tests/fuzz/corpus are
# only read. Replay one input: build/fuzz/tests/fuzz/fuzz_<name> FILE (DOORSNAKE_FUZZ_LOG=1 shows the
# log). Fails when any harness finds something.
#   bash scripts/fuzz.sh [SECONDS] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz: SECONDS must be a whole number above 0, not '$seconds'"; exit 2; }
jobs=${JOBS:-$(nproc)}

# libFuzzer comes with clang (scripts/setup.sh installs clang-14 and its runtime libraries).
cc=clang-14 cxx=clang++-14
command -v "$cxx" >/dev/null || cc=clang cxx=clang++
cc=$(command -v "$cc") cxx=$(command -v "$cxx") || { echo "fuzz: clang is not installed (bash scripts/setup.sh)"; exit 1; }
# CMake forgets the other settings when the compiler of a configured tree changes: start that tree anew.
if [ -f build/fuzz/CMakeCache.txt ] && ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$cxx" build/fuzz/CMakeCache.txt; then
  rm -rf build/fuzz/CMakeCache.txt build/fuzz/CMakeFiles
fi
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_C_COMPILER=$cc" "-DCMAKE_CXX_COMPILER=$cxx" \
  -DDOORSNAKE_FUZZ=ON -DDOORSNAKE_BENCH=OFF -DDOORSNAKE_FUZZ_SECONDS=10 \
  "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
  "-DCMAKE_C_FLAGS_DEBUG=-O1 -gline-tables-only" "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build build/fuzz -j "$jobs" --target fuzzers

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  names=()
  for f in tests/fuzz/fuzz_*.cpp; do n=${f#tests/fuzz/fuzz_}; names+=("${n%.cpp}"); done
fi
# libFuzzer refuses a corpus folder that is not there.
for n in "${names[@]}"; do mkdir -p "build/fuzz/fuzz/$n/new" "build/fuzz/fuzz/$n/artifacts"; done

# Only a quick check was asked for: CTest runs each harness DOORSNAKE_FUZZ_SECONDS over its corpus.
if [ "${FUZZ_CHECK:-0}" = 1 ]; then
  ctest --test-dir build/fuzz -j "$jobs" --output-on-failure --timeout 300
  exit
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
failed=()
for n in "${names[@]}"; do
  work=build/fuzz/fuzz/$n
  echo "== fuzz_$n for ${seconds}s"
  if ! "build/fuzz/tests/fuzz/fuzz_$n" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/new" "tests/fuzz/corpus/$n"; then
    failed+=("$n")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: found something in: ${failed[*]} (inputs in build/fuzz/fuzz/<name>/artifacts/)"
  exit 1
fi
echo "fuzz: nothing found"
