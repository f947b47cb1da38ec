#!/usr/bin/env bash
# Applies .clang-format to every C++ source of the project (generated data excluded).
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -- 'source/*.h' 'source/*.cpp' 'tests/*.h' 'tests/*.cpp' 'benchmarks/*.h' 'benchmarks/*.cpp' \
        'tools/*.h' 'tools/*.cpp' \
    | grep -v '^source/sigils/SigilPathData\.cpp$' \
    | xargs clang-format -i
