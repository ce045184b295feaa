/*
 * Keeps the table of play-script commands and dispatches a script line's command to its handler.
 * Adding, finding and running all make sure the built-in groups are registered first, so callers
 * need no set-up call. Each command's usage string is parsed once into word limits, which are
 * enforced before the handler runs.
 */
#include "script/script_commands.hpp"

#include <limits>
#include <map>
#include <stdexcept>

#include "script/script_builtins.hpp"

namespace vandor {

namespace {

using Registry = std::map<std::string, ScriptCommands::Entry, std::less<>>;

// Built on first use, so a command added during static initialisation in another source file still
// finds a constructed map.
Registry& registry() {
    static Registry commands;
    return commands;
}

void put(std::string name, std::string usage, ScriptHandler handler) {
    ScriptCommands::Entry entry;
    entry.handler = std::move(handler);
    // "PATH COMPONENT OP [ARG]" yields at least 3 and at most 4 words. A word ending in "..."
    // lifts the upper limit, and still counts towards the minimum unless it is bracketed.
    for (const ScriptWord& word : split_script_line(usage).words) {
        const bool optional = word.text.starts_with('[');
        if (word.text.ends_with("...") || word.text.ends_with("...]"))
            entry.max_args = std::numeric_limits<std::size_t>::max();
        else if (entry.max_args != std::numeric_limits<std::size_t>::max())
            ++entry.max_args;
        if (!optional) ++entry.min_args;
    }
    entry.usage = std::move(usage);
    registry()[std::move(name)] = std::move(entry);
}

void add_built_in_commands() {
    static bool added = false;
    if (added) return;
    added = true;  // before adding: the built-in blocks call ScriptCommands::add themselves
    add_setup_commands();
    add_time_commands();
    add_action_commands();
    add_expectations();
    add_services_commands();
    add_front_end_commands();
    add_fps_kit_commands();
    add_control_commands();
}

std::string usage_of(std::string_view name, const ScriptCommands::Entry& entry) {
    return std::string(name) + (entry.usage.empty() ? "" : " " + entry.usage);
}

}  // namespace

void ScriptCommands::add(std::string name, std::string usage, ScriptHandler handler) {
    add_built_in_commands();
    // This lookup is also what stops a later command from silently replacing a built-in one,
    // because put would overwrite the entry.
    if (const Entry* existing = find(name); existing && existing->handler)
        throw std::logic_error("play-script command \"" + name + "\" is added twice");
    put(std::move(name), std::move(usage), std::move(handler));
}

// The pointer stays valid as more commands are added, since std::map does not move its nodes.
const ScriptCommands::Entry* ScriptCommands::find(std::string_view name) {
    add_built_in_commands();
    const auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}

void ScriptCommands::run(ScriptContext& ctx, std::string_view name,
                         const std::vector<ScriptWord>& args) {
    const Entry* entry = find(name);
    if (!entry) {
        // Expectations are registered under names that include the "expect " prefix; cutting its 7
        // characters leaves the word the script's writer got wrong.
        if (name.starts_with("expect "))
            return ctx.malformed("unknown expectation \"" + std::string(name.substr(7)) + "\"");
        return ctx.malformed("unknown command \"" + std::string(name) + "\"");
    }
    // Both limits are inclusive: with usage "PATH VALUE", one or three words are refused and the
    // usage is shown.
    if (args.size() < entry->min_args || args.size() > entry->max_args)
        return ctx.malformed("wrong number of words: " + usage_of(name, *entry));
    entry->handler(ctx, args);
}

}  // namespace vandor
