#!/usr/bin/env bash
# Plays a script in the window on the game's own scenes, from an empty data folder, and checks
# each picture it takes against the probes its comments list for that picture:
#   # probe FILE.png: PROBE       (any probe line of png_probe, e.g. "region X0 Y0 X1 Y1 #rrggbb TOL")
#   run-probed-script.sh VANDOR PNG_PROBE DRIVER SCRIPT
# DRIVER is "x11" (needs a display: skipped, exit 77, without one) or "offscreen".
set -euo pipefail
vandor=$1 probe=$2 driver=$3 script=$4

source "$(dirname "${BASH_SOURCE[0]}")/video-driver.sh"
use_video_driver "$driver"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$vandor" --data-dir data --width 1280 --height 720 --script "$script"

shots=$(sed -n 's/^# *probe *\([^:]*\.png\): .*/\1/p' "$script" | sort -u)
[[ -n $shots ]] || { echo "$script: no '# probe FILE.png: PROBE' lines" >&2; exit 2; }
failed=0
for shot in $shots; do
    sed -n "s/^# *probe *${shot//./\\.}: *//p" "$script" >"$shot.probes"
    echo "$shot:"
    "$probe" "$shot" "$shot.probes" || failed=1
done
exit "$failed"
