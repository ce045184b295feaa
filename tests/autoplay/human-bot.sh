#!/usr/bin/env bash
# The bot with a player's limits wins the first two levels on Normal from a fresh data folder, and
# its --difficulty holds for that run only: the player's saved choice (Easy here) is kept.
# Usage: human-bot.sh PROGRAM
set -uo pipefail
program=${1:?usage: $0 PROGRAM}
data_dir=$(mktemp -d "${TMPDIR:-/tmp}/vandor-human-bot.XXXXXX") || exit 1
trap 'rm -rf "$data_dir"' EXIT

"$program" prefs set desktop.difficulty 0 --data-dir "$data_dir" >/dev/null || exit 1
"$program" --headless --autoplay --bot human --difficulty 1 --levels 2 --seed 1 \
    --data-dir "$data_dir" || exit 1
kept=$("$program" prefs get desktop.difficulty --data-dir "$data_dir")
if [[ $kept != 0 ]]; then
    echo "the saved difficulty is $kept after a run with --difficulty 1; it was 0" >&2
    exit 1
fi
