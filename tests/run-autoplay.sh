#!/usr/bin/env bash
# Lets the bot play from a fresh, empty data folder, as on a first launch, and passes its exit
# code through.
# Usage: run-autoplay.sh PROGRAM [MORE ARGUMENTS FOR PROGRAM...]
set -uo pipefail
if (($# < 1)); then
    echo "usage: $0 PROGRAM [ARGS...]" >&2
    exit 2
fi
program=$1
shift

data_dir=$(mktemp -d "${TMPDIR:-/tmp}/vandor-autoplay.XXXXXX") || exit 1
"$program" --headless --autoplay --data-dir "$data_dir" "$@"
status=$?
rm -rf "$data_dir"
exit "$status"
