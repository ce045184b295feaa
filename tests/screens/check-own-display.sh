#!/usr/bin/env bash
# A window check started from a display someone is using draws on a display of its own: the game
# it starts is not given theirs, so no test window opens over a game being played there.
#   check-own-display.sh VANDOR    (run on a display: the one in use)
set -euo pipefail
vandor=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [[ -z ${DISPLAY:-} ]] || ! command -v xvfb-run >/dev/null; then
    echo "needs a display and xvfb-run: skipped"
    exit 77
fi
in_use=$DISPLAY
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'launch\nwait 3\n' >"$work/wait.play"
env -u VANDOR_OWN_DISPLAY bash "$here/run-window-play.sh" "$vandor" x11 "$work/wait.play" \
    >"$work/out" 2>&1 &
check=$!
# The game is the process playing this script; its display is the one it was given.
given=
for ((i = 0; i < 400; ++i)); do
    for pid in $(pgrep -f -- "--script $work/wait.play" || true); do
        given=$(tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | sed -n 's/^DISPLAY=//p' || true)
    done
    [[ -z $given ]] || break
    sleep 0.05
done
wait "$check" || {
    echo "the window check failed:" >&2
    cat "$work/out" >&2
    exit 1
}
if [[ -z $given ]]; then
    echo "the game of the window check was not seen running" >&2
    exit 1
fi
if [[ $given == "$in_use" ]]; then
    echo "the window check drew on the display in use ($in_use)" >&2
    exit 1
fi
echo "the display in use is $in_use; the window check drew on $given"
