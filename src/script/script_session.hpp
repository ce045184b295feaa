#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "script/script_presets.hpp"

namespace vandor {

class ScriptHost;

// What a play script carries from line to line: the application it drives, how far `expect log`
// has read, the statics set before a start, and why the game stopped when it did.
class ScriptSession {
  public:
    explicit ScriptSession(ScriptHost& app) : app_(app) {}

    ScriptHost& app() const { return app_; }
    bool running() const { return running_; }
    // Why the game is not running, as a sentence for failures.
    const std::string& not_running_reason() const { return stopped_; }

    // Runs one frame of line `line`. When the game asks to quit during it, the application quits.
    void frame(int line);
    bool launch(const std::optional<std::string>& scene);
    bool relaunch();
    bool ever_launched() const { return ever_launched_; }
    void quit(int line);
    StaticPresets& presets() { return presets_; }

    // Index of the first memory-log line that the next `expect log` searches.
    std::size_t log_mark() const { return log_mark_; }
    void set_log_mark(std::size_t mark) { log_mark_ = mark; }

  private:
    ScriptHost& app_;
    StaticPresets presets_;
    std::size_t log_mark_ = 0;
    bool ever_launched_ = false;
    bool running_ = false;
    std::string stopped_ = "the game is not running: launch it first";
};

}  // namespace vandor
