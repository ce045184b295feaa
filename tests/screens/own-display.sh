#!/usr/bin/env bash
# Runs a command that opens windows on a virtual X display of its own, where xvfb-run exists: on
# the display someone plays or works on, a test's windows would open over theirs, and take their
# clicks, for as long as it runs. Without xvfb-run the command runs on the display it was given.
#   own-display.sh COMMAND [ARGS...]
set -euo pipefail
if [[ -z ${VANDOR_OWN_DISPLAY:-} ]] && command -v xvfb-run >/dev/null; then
    export VANDOR_OWN_DISPLAY=1
    # The search for a free display starts at a number of its own, so that checks started at
    # the same moment do not both take the first free one.
    exec xvfb-run --auto-servernum --server-num=$((100 + RANDOM % 9000)) \
        --server-args="-screen 0 1280x720x24 -noreset" "$@"
fi
export VANDOR_OWN_DISPLAY=1
exec "$@"
