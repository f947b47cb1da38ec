#!/usr/bin/env bash
# Builds and runs every test in three builds:
#   1. release (gcc): unit, host and artwork tests, benchmarks built;
#   2. sanitize (clang, AddressSanitizer + UndefinedBehaviorSanitizer): the unit tests, and the fuzz targets
#      over every outside input, each run for a short while (libFuzzer, in the same build);
#   3. threads (clang, ThreadSanitizer): the concurrency test, built alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-dependencies.sh" --with-test-hosts

jobs=$(nproc)
export CCACHE_SLOPPINESS=time_macros
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Configures a sanitizer build folder with clang; one made earlier with another compiler is made again.
configure_with_clang ()
{
    local folder=$1
    shift

    if [[ -f "$folder/CMakeCache.txt" ]] && ! grep -q "^CMAKE_CXX_COMPILER:.*clang++$" "$folder/CMakeCache.txt"; then
        rm -rf "$folder"
    fi

    # Optimised a little less and with line tables only, as sanitizers want: a quarter faster to compile.
    local flags="-O1 -gline-tables-only -DNDEBUG"
    cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" "$@"
}

# Reports how long each stage took, for keeping the whole run within CI's time.
stage_start=$SECONDS
stage_done ()
{
    echo "== $1: $((SECONDS - stage_start)) s with $jobs jobs"
    stage_start=$SECONDS
}

release="$root/build/release"
cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$release" -j "$jobs"
stage_done "release build"
ctest --test-dir "$release" -j "$jobs" --output-on-failure --timeout 900
stage_done "release tests"

# ctest runs each test in a process of its own; someone running a program directly runs its tests one after
# another. Each unit-test program runs whole once, in a shuffled order and with HOME in the build tree as its ctest
# entries have, so that a test leaving the process changed for the ones after it fails here. A test left waiting
# for a message that never comes would hang the program: it has the time a ctest entry has.
seed=$((RANDOM % 99999 + 1))
for program in zorvane_dsp_tests zorvane_tests zorvane_process_tests; do
    echo "== $program whole, shuffled with seed $seed"
    XDG_CONFIG_HOME="$release/test-config" HOME="$release/test-config" timeout --kill-after=10 900 \
        "$release/tests/$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
done
stage_done "release unit-test programs run whole"

sanitized="$root/build/sanitize"
configure_with_clang "$sanitized" -DZORVANE_SANITIZE=ON -DZORVANE_BUILD_BENCHMARKS=OFF
cmake --build "$sanitized" --target zorvane_dsp_tests zorvane_tests zorvane_process_tests zorvane_fuzzers -j "$jobs"
stage_done "sanitize build"
ctest --test-dir "$sanitized" -j "$jobs" --output-on-failure --timeout 900
stage_done "sanitize tests and fuzzing"

threads="$root/build/threads"
configure_with_clang "$threads" -DZORVANE_SANITIZE=thread -DZORVANE_BUILD_BENCHMARKS=OFF
cmake --build "$threads" --target zorvane_thread_tests -j "$jobs"
stage_done "threads build"
ctest --test-dir "$threads" -j "$jobs" --output-on-failure --timeout 900
stage_done "threads test"
