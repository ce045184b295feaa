#pragma once

#include <memory>
#include <string>

#include "app/application.hpp"
#include "platform/sdl/window_front.hpp"
#include "script/script_host.hpp"

namespace vandor {

// Play scripts in the window: the application's frames at the fixed frame time, each one drawn,
// and screenshots of what is drawn. The player closing the window is a quit request of the game.
class WindowScriptHost : public ScriptHost {
  public:
    // Null with `error` set, as WindowFront::open says it, when the window cannot be opened.
    static std::unique_ptr<WindowScriptHost> open(Application& app, WindowConfig config,
                                                  std::string& error);
    ~WindowScriptHost() override;

    bool launch(const std::optional<std::string>& scene) override { return app_.launch(scene); }
    void quit() override;
    // The new engine gets a window of its own: nothing the front kept of the old run survives.
    bool relaunch() override;
    void frame() override;
    // On the UI of the picture drawn last, as the window's own key events work it.
    void press_ui_key(Key key) override;
    std::optional<std::string> screenshot(const std::filesystem::path& file) override;

    Engine& engine() override { return app_.engine(); }
    MemorySink& memory_log() override { return app_.memory_log(); }
    Prefs& prefs() override { return app_.prefs(); }
    Device& device() override { return app_.device(); }

  private:
    WindowScriptHost(Application& app, WindowConfig config)
        : app_(app), config_(std::move(config)) {}
    bool open_front(std::string& error);

    Application& app_;
    WindowConfig config_;
    std::unique_ptr<WindowFront> front_;
};

}  // namespace vandor
