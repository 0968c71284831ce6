#!/usr/bin/env bash
# Builds every program and test with ThreadSanitizer into build-tsan and runs the whole suite.
# Any report fails the run: the reporting process exits with 66, which fails its test (an
# end-to-end test sees its korvalen-run end with the wrong status).
set -euo pipefail
cd "$(dirname "$0")/../.."

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVALEN_TSAN=ON >/dev/null
cmake --build build-tsan -j"$(nproc)"

# Each test runs in the environment of its own that CTest gives it (tests/CMakeLists.txt), here as
# in the release suite: no desktop bus, display or sound server is reached, none is started.
# die_after_fork=0: the file-type registration forks a helper from a process with threads.
export TSAN_OPTIONS="suppressions=$PWD/tools/tsan/suppressions.txt halt_on_error=1 exitcode=66 die_after_fork=0 second_deadlock_stack=1"
ctest --test-dir build-tsan --output-on-failure -j"$(nproc)"
