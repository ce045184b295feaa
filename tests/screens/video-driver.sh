# Sourced by the window checks: use_video_driver DRIVER picks SDL's video driver and a silent
# audio driver. DRIVER is "x11" (needs a display: skipped, exit 77, without one) or "offscreen"
# (SDL's offscreen driver, no display needed). An x11 check starts again on a virtual display of
# its own (own-display.sh) before it draws.

# The sourcing script's own command line, to start it again there.
window_check_command=("$0" "$@")

use_video_driver() {
    case $1 in
        x11)
            if [[ -z ${VANDOR_OWN_DISPLAY:-} ]]; then
                exec bash "$(dirname "${BASH_SOURCE[0]}")/own-display.sh" bash \
                    "${window_check_command[@]}"
            fi
            if [[ -z ${DISPLAY:-} ]]; then
                echo "no display: skipped (scripts/test runs this under xvfb-run)"
                exit 77
            fi
            export SDL_VIDEODRIVER=x11
            ;;
        offscreen) export SDL_VIDEODRIVER=offscreen ;;
        *) echo "unknown driver $1" >&2; exit 2 ;;
    esac
    export SDL_AUDIODRIVER=dummy
}
