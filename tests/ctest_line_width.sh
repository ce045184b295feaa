#!/usr/bin/env bash
# Fails when a test's name would make a line of ctest's report wider than 120 columns. A run prints
#   "NNN/NNN Test #NNN: NAME ....   Passed    0.17 sec"
# with every name padded to the longest one's width, so one long name widens every line.
#   ctest_line_width.sh CTEST BUILD_DIR
set -euo pipefail
ctest=${1:?usage: ctest_line_width.sh CTEST BUILD_DIR}
build=${2:?usage: ctest_line_width.sh CTEST BUILD_DIR}
columns=120

listing=$("$ctest" --test-dir "$build" -N)
names=$(sed -n 's/^ *Test *#[0-9]*: //p' <<<"$listing")
count=$(grep -c . <<<"$names" || true)
if ((count == 0)); then
    echo "ctest lists no test in $build:" >&2
    echo "$listing" >&2
    exit 1
fi
digits=${#count}
# The counter "NNN/NNN Test #NNN: " takes three numbers of `digits` and 10 columns more; " ..."
# follows the longest name, then "   Passed    0.17 sec".
longest=$((columns - (3 * digits + 10) - 4 - 21))
too_long=$(awk -v max="$longest" 'length($0) > max { printf "  %s (%d)\n", $0, length($0) }' \
    <<<"$names")
if [[ -n $too_long ]]; then
    echo "With $count tests a name may have $longest characters for ctest's lines to fit in" \
        "$columns columns; these have more:" >&2
    echo "$too_long" >&2
    exit 1
fi
echo "$count test names, the longest $(awk '{ print length($0) }' <<<"$names" | sort -n | tail -n 1)" \
    "characters of $longest"
