/*
 * Carries a handler's result and gives it access to the running game. The first failed or
 * malformed report fixes the status and message, so the helpers here report for themselves and a
 * handler only has to return when one gives back nothing. The application and engine are fetched
 * through the session on each call and not kept here, so a handler still reaches the current
 * engine after a relaunch.
 */
#include "platform/engine.hpp"
#include "script/script_commands.hpp"
#include "script/script_host.hpp"
#include "script/script_numbers.hpp"
#include "script/script_paths.hpp"
#include "script/script_session.hpp"

namespace vandor {

ScriptHost& ScriptContext::app() const {
    return session_.app();
}

Engine& ScriptContext::engine() const {
    return session_.app().engine();
}

void ScriptContext::fail(std::string found) {
    if (status_ != Status::Done) return;
    status_ = Status::Failed;
    message_ = std::move(found);
}

void ScriptContext::malformed(std::string problem) {
    if (status_ != Status::Done) return;
    status_ = Status::Malformed;
    message_ = std::move(problem);
}

bool ScriptContext::require_running() {
    if (session_.running()) return true;
    fail(session_.not_running_reason());
    return false;
}

// The path is parsed before the run check, so a badly written one is malformed even when no game
// runs.
GameObject* ScriptContext::object(const ScriptWord& path) {
    const auto parsed = parse_object_path(path.text);
    if (!parsed) {
        malformed(parsed.problem());
        return nullptr;
    }
    if (!require_running()) return nullptr;
    const auto found = find_object(engine(), *parsed);
    if (!found) {
        fail(found.problem());
        return nullptr;
    }
    return *found;
}

// Quoting makes a word text: 5 reads as a number, while "5" in quotes is malformed.
std::optional<double> ScriptContext::decimal(const ScriptWord& word) {
    const auto value = word.quoted ? std::nullopt : parse_decimal(word.text);
    if (!value) malformed("\"" + word.text + "\" is not a number");
    return value;
}

std::optional<std::int32_t> ScriptContext::integer(const ScriptWord& word) {
    const auto value = word.quoted ? std::nullopt : parse_int32(word.text);
    if (!value) malformed("\"" + word.text + "\" is not a 32-bit integer");
    return value;
}

// The session is asked before each frame, so a game that has already stopped gives 0.
std::uint64_t ScriptContext::run_frames(std::uint64_t frames) {
    std::uint64_t run = 0;
    while (run < frames && session_.running()) {
        session_.frame(line_);
        ++run;
    }
    return run;
}

}  // namespace vandor
