#!/bin/sh
# Prints bench/README.md's monitor table: for each capacity, the time a pause takes and the
# window thread's load while bench/monitor-view.asm writes to the shown device window at top
# speed (korvalen-monitorbench), and the ratio of the largest capacity's figures to the
# smallest's.
#
#   bench/measure-monitor.sh [CAPACITY]...     (default: 500 15000)
#
# SAMPLES sets the pauses per capacity (default 20); BENCH another build of the program.
# Run from the repository's top folder after a build; measure on an otherwise idle machine.
set -eu

bench=${BENCH:-build/bin/korvalen-monitorbench}
[ -x "$bench" ] || { echo "no $bench: build first" >&2; exit 2; }
[ $# -gt 0 ] || set -- 500 15000
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT

echo "| capacity | pause, median | pause, longest | window thread's load |"
echo "|---:|---:|---:|---:|"
for capacity in "$@"; do
    "$bench" bench/monitor-view.asm "$capacity" "${SAMPLES:-20}" 2>/dev/null | tee -a "$tmp"
done
# The last row against the first: median pause and load.
awk -F'|' 'NR == 1 { p = $3 + 0; l = $5 + 0 } END { if (NR > 1)
    printf "| ratio %s / %s | %.2f | | %.2f |\n", $2 + 0, first, (p > 0 ? ($3 + 0) / p : 0), (l > 0 ? ($5 + 0) / l : 0) }
    NR == 1 { first = $2 + 0 }' "$tmp"
