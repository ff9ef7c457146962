#!/usr/bin/env bash
# Sets everything up, builds and runs every test: the normal build, then the
# same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
jobs="${CARWASH_JOBS:-$(nproc 2>/dev/null || echo 2)}"
"$root/scripts/build.sh" "$root/build" -DCARWASH_WERROR=ON
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
if [[ "${CARWASH_SKIP_WEB:-0}" != 1 ]]; then
  # The web build: the engine's unit tests as wasm under node, and the game played in headless
  # Chromium (label "browser", the slow one).
  "$root/scripts/web.sh" --build-only
  ctest --test-dir "$root/build-web" --output-on-failure -j "$jobs"
fi
if [[ "${CARWASH_SKIP_SANITIZE:-0}" != 1 ]]; then
  BUILD_TYPE=Debug "$root/scripts/build.sh" "$root/build-asan" -DCARWASH_WERROR=ON -DCARWASH_SANITIZE=ON
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -LE nosan
fi
if [[ "${CARWASH_SKIP_FUZZ:-0}" != 1 ]]; then
  # Short libFuzzer runs of every parser of outside input (clang build of the fuzz targets only).
  cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCARWASH_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build "$root/build-fuzz" -j "$jobs" --target fuzz_all
  ctest --test-dir "$root/build-fuzz" --output-on-failure -j "$jobs" -L fuzz
fi
