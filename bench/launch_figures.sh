#!/usr/bin/env bash
# Launch figures of the window front, each from a fresh data folder, on whatever OpenGL the
# display offers (Mesa's software renderer under Xvfb when there is no display: this script then
# starts one itself):
#   - time from launch to the first drawn frame (the game's own log line; median of 5 runs),
#   - peak memory (resident set) while the splash shows, over its first second,
#   - CPU of the idle splash and of the idle main menu, over 5 seconds each.
#   bench/launch_figures.sh [path/to/vandor]    (default build/vandor)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
vandor=$(realpath "${1:-build/vandor}")

if [[ -z ${DISPLAY:-} ]]; then
    exec xvfb-run --auto-servernum --server-args="-screen 0 1280x720x24 -noreset" "$0" "$vandor"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ticks_per_second=$(getconf CLK_TCK)

fresh() {
    rm -rf "$work/data"
    mkdir -p "$work/data"
}

echo "vandor: $vandor"
echo "display: $DISPLAY"

firsts=()
for _ in 1 2 3 4 5; do
    fresh
    line=$("$vandor" --data-dir "$work/data" --frames 1 --verbose 2>&1 | grep "First frame drawn")
    firsts+=("$(awk '{print $4}' <<<"$line")")
done
median=$(printf '%s\n' "${firsts[@]}" | sort -n | sed -n 3p)
echo "first frame after launch: median ${median} s (runs: ${firsts[*]})"

fresh
/usr/bin/time -f "%M" -o "$work/rss" "$vandor" --data-dir "$work/data" --frames 60 >/dev/null 2>&1
echo "peak memory at the splash: $(($(cat "$work/rss") / 1024)) MiB"

# CPU share of one core used by the game between 2 s and 7 s after launch.
idle_cpu() {
    "$vandor" --data-dir "$work/data" >/dev/null 2>&1 &
    local pid=$!
    sleep 2
    local before after
    before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep 5
    after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    kill "$pid"
    wait "$pid" || true
    awk -v t="$((after - before))" -v hz="$ticks_per_second" \
        'BEGIN { printf "%.1f %% of one core\n", t / hz / 5 * 100 }'
}

fresh
echo "idle splash (consent notice): $(idle_cpu)"
fresh
"$vandor" --data-dir "$work/data" prefs set Consent 1
echo "idle main menu (after the consent): $(idle_cpu)"
