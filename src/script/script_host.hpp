#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/input.hpp"

namespace vandor {

class Device;
class Engine;
class MemorySink;
class Prefs;

// The run of the game a play script drives: started, stepped one frame at a time at the fixed
// frame time, quit and started again. The headless and the window front each provide one.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;

    // Starts at build position 0, or in the scene named by `scene` (a name or a build position).
    virtual bool launch(const std::optional<std::string>& scene) = 0;
    virtual void quit() = 0;
    // Quits and starts again in the same process: fresh statics, same data folder.
    virtual bool relaunch() = 0;
    // Runs one frame of kFrameDelta seconds.
    virtual void frame() = 0;
    // A key as the UI hears it, between frames: the topmost shown button with that key's
    // shortcut is clicked (an interstitial advert takes Escape as its close).
    virtual void press_ui_key(Key key) = 0;
    // Writes the picture of the current frame to `file` as PNG, without running a frame.
    // Returns what went wrong, or nothing when it was written.
    virtual std::optional<std::string> screenshot(const std::filesystem::path& file) = 0;

    virtual Engine& engine() = 0;  // the engine of the current run (relaunch replaces it)
    virtual MemorySink& memory_log() = 0;
    virtual Prefs& prefs() = 0;
    virtual Device& device() = 0;

    // Scripted time is simulated: every frame advances the clocks by exactly this much.
    static constexpr double kFrameDelta = 1.0 / 60.0;
};

}  // namespace vandor
