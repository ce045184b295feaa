#!/usr/bin/env bash
# Runs a play script in the window on the game's own scenes, from an empty data folder.
#   run-window-play.sh VANDOR DRIVER SCRIPT
# DRIVER is "x11" (needs a display: skipped, exit 77, without one) or "offscreen".
set -euo pipefail
vandor=$1 driver=$2 script=$3

source "$(dirname "${BASH_SOURCE[0]}")/video-driver.sh"
use_video_driver "$driver"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$vandor" --data-dir "$work" --width 1280 --height 720 --script "$script"
