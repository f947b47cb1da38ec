#!/usr/bin/env bash
# Builds and runs every test: the release build (unit, host and artwork tests, benchmarks built),
# then the AddressSanitizer + UndefinedBehaviorSanitizer build of the unit tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-dependencies.sh" --with-test-hosts

jobs=$(nproc)
export CCACHE_SLOPPINESS=time_macros
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

release="$root/build/release"
cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$release" -j "$jobs"
ctest --test-dir "$release" -j "$jobs" --output-on-failure --timeout 900

sanitized="$root/build/sanitize"
cmake -S "$root" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZORVANE_SANITIZE=ON -DZORVANE_BUILD_BENCHMARKS=OFF
cmake --build "$sanitized" --target zorvane_dsp_tests zorvane_tests -j "$jobs"
ctest --test-dir "$sanitized" -j "$jobs" --output-on-failure --timeout 900
