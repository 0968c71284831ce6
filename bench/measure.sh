#!/bin/sh
# Prints the rows of bench/README.md's table: for each program, the instructions per second of
# korvalen-run headless and with the windows (best of RUNS runs each), and the x86 instructions
# per simulated instruction under callgrind, (total at 400000 - total at 200000) / 200000, so
# that start-up cancels out.
#
#   bench/measure.sh [PROGRAM.asm]...     (default: the four programs in bench/)
#
# Run from the repository's top folder after a build; measure on an otherwise idle machine.
set -eu

run=build/bin/korvalen-run
runs=${RUNS:-3}
[ -x "$run" ] || { echo "no $run: build first" >&2; exit 2; }
[ $# -gt 0 ] || set -- bench/loop.asm bench/memory.asm bench/stack.asm bench/monitor.asm
# The windows run on the offscreen platform; the headless runner does not look at it.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The best rate of $runs runs of the runner with the given arguments.
best_rate() {
    best=0
    i=0
    while [ $i -lt "$runs" ]; do
        "$@" >/dev/null 2>"$tmp/err" || true
        rate=$(tr '\n' ' ' <"$tmp/err" | sed -n 's/.*instructions=[0-9]* seconds=[0-9.]* rate=\([0-9]*\).*/\1/p')
        [ -n "$rate" ] && [ "$rate" -gt "$best" ] && best=$rate
        i=$((i + 1))
    done
    echo "$best"
}

# x86 instructions of a run limited to $1 simulated instructions.
total_at() {
    valgrind --tool=callgrind --callgrind-out-file="$tmp/cg" "$run" --max "$1" "$2" >/dev/null 2>&1 || true
    sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$tmp/cg"
}

echo "| program | headless (instructions/s) | with the windows (instructions/s) | windows / headless | x86 instructions per instruction |"
echo "|---|---:|---:|---:|---:|"
for program in "$@"; do
    headless=$(best_rate "$run" "$program")
    windows=$(best_rate "$run" --gui "$program")
    low=$(total_at 200000 "$program")
    high=$(total_at 400000 "$program")
    awk -v p="$(basename "$program")" -v h="$headless" -v w="$windows" -v lo="$low" -v hi="$high" 'BEGIN {
        printf "| %s | %.2f M | %.2f M | %.0f %% | %.0f |\n", p, h / 1e6, w / 1e6, (h > 0 ? 100 * w / h : 0), (hi - lo) / 200000
    }'
done
