/*
 * Starts, steps and stops the game for a script, and rewrites stopped_ whenever running_ becomes
 * false, so later lines can say why. Both kinds of start run through the presets. After a frame in
 * which the game asked to quit, the application is shut down at once, and further frame calls do
 * nothing.
 */
#include "script/script_session.hpp"

#include "platform/device.hpp"
#include "script/script_host.hpp"

namespace vandor {

void ScriptSession::frame(int line) {
    if (!running()) return;
    app_.frame();
    if (app_.device().quit_requested()) {
        app_.quit();
        running_ = false;
        stopped_ = "the game is not running: it quit itself during line " + std::to_string(line);
    }
}

bool ScriptSession::launch(const std::optional<std::string>& scene) {
    // Set before the attempt, so that a relaunch is allowed even after a launch that failed.
    ever_launched_ = true;
    running_ = presets_.start_with([&] { return app_.launch(scene); });
    if (!running_) stopped_ = "the game is not running: it did not start";
    return running_;
}

bool ScriptSession::relaunch() {
    running_ = presets_.start_with([&] { return app_.relaunch(); });
    if (!running_) stopped_ = "the game is not running: it did not start again";
    return running_;
}

void ScriptSession::quit(int line) {
    app_.quit();
    running_ = false;
    stopped_ = "the game is not running: it quit at line " + std::to_string(line);
}

}  // namespace vandor
