#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/script_words.hpp"

namespace vandor {

class ScriptHost;
class Engine;
class GameObject;
class ScriptSession;

// What a command handler works with: the application, the script's session, the line, and the
// reporter of its result. A handler that reports nothing has succeeded (for an expectation: it
// holds). The first report counts; later ones are ignored.
class ScriptContext {
  public:
    enum class Status { Done, Failed, Malformed };

    ScriptContext(ScriptSession& session, int line) : session_(session), line_(line) {}

    ScriptHost& app() const;
    Engine& engine() const;  // the engine of the current run (relaunch replaces it)
    ScriptSession& session() const { return session_; }
    int line() const { return line_; }

    // The command did not do what it should; `found` says what was found instead.
    void fail(std::string found);
    // The line cannot be run as written (a bad number, an unknown class); `problem` says why.
    void malformed(std::string problem);
    Status status() const { return status_; }
    const std::string& message() const { return message_; }

    // True while the game runs; otherwise reports the failure and returns false.
    bool require_running();
    // The object a path names (every form of the script format), or null after reporting why:
    // malformed for a bad form or an unknown class or field, failed for a missing object.
    GameObject* object(const ScriptWord& path);
    // Number readers that report a malformed line when the word does not fit.
    std::optional<double> decimal(const ScriptWord& word);
    std::optional<std::int32_t> integer(const ScriptWord& word);
    // Runs up to `frames` frames, stopping early when the game quits; returns the frames run.
    std::uint64_t run_frames(std::uint64_t frames);

  private:
    ScriptSession& session_;
    int line_;
    Status status_ = Status::Done;
    std::string message_;
};

// Handles one command; `args` are the words after the command's name.
using ScriptHandler = std::function<void(ScriptContext& ctx, const std::vector<ScriptWord>& args)>;

// The commands of play scripts by name. Expectations are named "expect NAME" ("expect event"),
// so that `expect NAME ...` and `until NAME ...` both find them. The runner's own commands are
// built in; game code adds the rest at start-up with `add`.
class ScriptCommands {
  public:
    struct Entry {
        std::string usage;  // the words after the name: "PATH [ragdoll|plain]"
        std::size_t min_args = 0;
        std::size_t max_args = 0;  // SIZE_MAX for a trailing "..."
        ScriptHandler handler;
    };

    // Gives `name` its handler. `usage` names the words after it; a word in [brackets] is
    // optional and one ending in "..." takes any number. Throws std::logic_error when the
    // name already has a handler.
    static void add(std::string name, std::string usage, ScriptHandler handler);
    static const Entry* find(std::string_view name);
    // Runs `name` on `args`: a malformed report for an unknown name or a wrong number of words.
    static void run(ScriptContext& ctx, std::string_view name, const std::vector<ScriptWord>& args);
};

}  // namespace vandor
