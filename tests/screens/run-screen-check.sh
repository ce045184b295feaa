#!/usr/bin/env bash
# Draws a scene in the window and checks the screenshot against a probe list.
#   run-screen-check.sh VANDOR PNG_PROBE PROBES DRIVER
# DRIVER is "x11" (needs a display: skipped, exit 77, without one) or "offscreen" (SDL's
# offscreen driver, no display needed). The probe list's header names the scenes and frames:
#   # scenes: DIR      relative to the repository root
#   # frames: N...     frames to run before the screenshot, one run each (default 3); the first
#                      frame is drawn differently from the later ones, so list 1 and a later one
set -euo pipefail
vandor=$1 probe=$2 probes=$3 driver=$4
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

scenes=$(sed -n 's/^# *scenes: *//p' "$probes" | head -1)
frames=$(sed -n 's/^# *frames: *//p' "$probes" | head -1)
[[ -n $scenes ]] || { echo "$probes: no '# scenes: DIR' line" >&2; exit 2; }

source "$(dirname "${BASH_SOURCE[0]}")/video-driver.sh"
use_video_driver "$driver"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for count in ${frames:-3}; do
    shot=$work/screen-$count.png
    "$vandor" --scenes "$root/$scenes" --data-dir "$work/data" --width 1280 --height 720 \
        --frames "$count" --screenshot "$shot"
    echo "after $count frames:"
    "$probe" "$shot" "$probes"
done
