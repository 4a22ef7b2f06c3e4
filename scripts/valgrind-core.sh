#!/usr/bin/env bash
# Builds the native core tests without sanitizers and runs them under valgrind's memcheck,
# which fails the run on any invalid access, use of uninitialised memory or leak.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build=build/valgrind
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build" --target sthenolog_core_tests
valgrind --leak-check=full --error-exitcode=1 "$build/tests/core/sthenolog_core_tests"
