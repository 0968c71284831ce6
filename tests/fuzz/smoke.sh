#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz and runs each for a while on its seed corpus.
# Any crash, sanitizer report, slow input (over 5 s) or memory blow-up fails the run; the input
# that did it is kept in build-fuzz/fuzz-runs/.
#
#   tests/fuzz/smoke.sh [SECONDS] [TARGET...]    (30 s each, every target by default)
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds="${1:-30}"
shift || true
build=build-fuzz
runs="$build/fuzz-runs"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DKORVALEN_FUZZ=ON -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" --target fuzz -j"$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for f in tests/fuzz/fuzz_*.cpp; do
        targets+=("$(basename "$f" .cpp)")
    done
fi

rm -rf "$runs"
failed=()
for t in "${targets[@]}"; do
    # New inputs go to a scratch folder; the seeds in the tree stay as they are.
    mkdir -p "$runs/$t/corpus"
    seeds=()
    [ -d "tests/fuzz/corpus/$t" ] && seeds+=("tests/fuzz/corpus/$t")
    # The readers of source text start from the example programs themselves.
    case "$t" in fuzz_assembler|fuzz_sourcetext) seeds+=(examples) ;; esac
    echo "== $t: ${seconds} s"
    if "$build/bin/$t" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
           -artifact_prefix="$runs/$t/" "$runs/$t/corpus" "${seeds[@]}" >"$runs/$t/log" 2>&1; then
        grep -E '^stat::number_of_executed_units' "$runs/$t/log" || true
    else
        tail -n 60 "$runs/$t/log"
        failed+=("$t")
    fi
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzz smoke failed: ${failed[*]} (inputs in $runs/<target>/)" >&2
    exit 1
fi
echo "fuzz smoke passed: ${targets[*]}"
