#!/usr/bin/env bash
# Draws a scene in the window and checks the screenshot against a probe list.
#   run-screen-check.sh VANDOR PNG_PROBE PROBES DRIVER
# DRIVER is "x11" (needs a display: skipped, exit 77, without one) or "offscreen" (SDL's
# offscreen driver, no display needed). The probe list's header names the scenes and frames:
#   # scenes: DIR      relative to the repository root
#   # frames: N        frames to run before the screenshot (default 3)
set -euo pipefail
vandor=$1 probe=$2 probes=$3 driver=$4
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

scenes=$(sed -n 's/^# *scenes: *//p' "$probes" | head -1)
frames=$(sed -n 's/^# *frames: *//p' "$probes" | head -1)
[[ -n $scenes ]] || { echo "$probes: no '# scenes: DIR' line" >&2; exit 2; }

case $driver in
    x11)
        if [[ -z ${DISPLAY:-} ]]; then
            echo "no display: skipped (scripts/test runs this under xvfb-run)"
            exit 77
        fi
        export SDL_VIDEODRIVER=x11
        ;;
    offscreen) export SDL_VIDEODRIVER=offscreen ;;
    *) echo "unknown driver $driver" >&2; exit 2 ;;
esac
export SDL_AUDIODRIVER=dummy

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shot=$work/screen.png
"$vandor" --scenes "$root/$scenes" --data-dir "$work/data" --width 1280 --height 720 \
    --frames "${frames:-3}" --screenshot "$shot"
"$probe" "$shot" "$probes"
