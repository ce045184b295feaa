#!/usr/bin/env bash
# Runs tests/screens/window_script.play in the window and checks each picture it takes against
# window.probes; then runs it headless, where each screenshot is a failure that says why.
#   run-window-script.sh VANDOR PNG_PROBE DRIVER
# DRIVER is "x11" (needs a display: skipped, exit 77, without one) or "offscreen".
set -euo pipefail
vandor=$1 probe=$2 driver=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scenes=$here/../scenes/window

source "$(dirname "${BASH_SOURCE[0]}")/video-driver.sh"
use_video_driver "$driver"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$vandor" --scenes "$scenes" --data-dir data --width 1280 --height 720 \
    --script "$here/window_script.play"
for shot in launched played relaunched; do
    echo "$shot.png:"
    "$probe" "$shot.png" "$here/window.probes"
done

mkdir headless && cd headless
set +e
"$vandor" --headless --scenes "$scenes" --data-dir data --script "$here/window_script.play" \
    >out
code=$?
set -e
cat out
failed=$(grep -c '^FAIL .*this run is headless' out || true)
if ((code != 1 || failed != 3)) || compgen -G '*.png' >/dev/null; then
    echo "headless: expected exit code 1, three failed screenshots and no picture" >&2
    exit 1
fi
