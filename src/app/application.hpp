#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"
#include "platform/touch_pointer.hpp"
#include "platform/ui_interaction.hpp"
#include "platform/ui_layout.hpp"
#include "script/script_host.hpp"

namespace vandor {

// One run of the game: the log and its sinks, the saved progress, the device and the engine with
// its scenes. `launch` starts the application (statics reset, first scene built); `relaunch`
// quits and starts again in the same process, with the same data folder. Headless, it is the
// host of play scripts itself: its frames run at the fixed frame time and draw nothing, and
// fingers on its touch screen work the UI laid out for a 1280x720 window.
class Application : public ScriptHost {
  public:
    explicit Application(Options options);
    ~Application() override;

    // Opens the data folder, the log and the store, reads every scene and checks that each one
    // builds. On failure prints the problems to stderr and returns the exit code (2).
    std::optional<int> prepare();

    bool launch(const std::optional<std::string>& scene) override;
    void quit() override;
    bool relaunch() override;
    void frame() override;
    // Headless, on the UI as a 1280x720 window lays it out.
    void press_ui_key(Key key) override;
    // Headless there is no picture: always a failure that says so.
    std::optional<std::string> screenshot(const std::filesystem::path& file) override;

    Engine& engine() override { return *engine_; }
    Log& log() { return log_; }
    MemorySink& memory_log() override { return *memory_; }
    Prefs& prefs() override { return *prefs_; }
    Device& device() override { return device_; }
    const Options& options() const { return options_; }

  private:
    bool open_scenes(std::vector<std::string>& problems);
    // A fresh engine, with the headless UI's fingers on it.
    void new_engine();

    Options options_;
    Log log_;
    std::shared_ptr<MemorySink> memory_;
    Device device_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Engine> engine_;
    // Headless only: the UI as a 1280x720 window would lay it out, worked by the fingers.
    struct HeadlessUi {
        explicit HeadlessUi(Engine& engine);
        UiLayout layout;
        UiInteraction pointer;
        TouchPointer fingers;
    };
    std::unique_ptr<HeadlessUi> headless_ui_;
    std::optional<std::string> launched_scene_;
};

// Checks every scene of a folder: returns the problems, empty when all build and keep the game's
// content rules.
std::vector<std::string> check_scenes(const std::filesystem::path& scenes_dir);

}  // namespace vandor
