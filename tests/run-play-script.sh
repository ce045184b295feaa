#!/usr/bin/env bash
# Runs one play script headless with a fresh, empty data folder, so that no test sees the
# saves of another, and passes the program's exit code through.
# Usage: run-play-script.sh PROGRAM SCRIPT [MORE ARGUMENTS FOR PROGRAM...]
set -uo pipefail
if (($# < 2)); then
    echo "usage: $0 PROGRAM SCRIPT [ARGS...]" >&2
    exit 2
fi
program=$1
script=$2
shift 2

data_dir=$(mktemp -d "${TMPDIR:-/tmp}/vandor-play.XXXXXX") || exit 1
"$program" --headless --script "$script" --data-dir "$data_dir" "$@"
status=$?
rm -rf "$data_dir"
exit "$status"
