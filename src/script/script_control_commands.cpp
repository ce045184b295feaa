// The player's keys: binding an action to a key as the Controls page does, and pressing a key or
// mouse button as the keyboard or the mouse would, through the bindings in play.

#include "platform/engine.hpp"
#include "platform/key_bindings.hpp"
#include "script/script_builtins.hpp"
#include "script/script_commands.hpp"

namespace vandor {

namespace {

std::optional<Key> key_word(ScriptContext& ctx, const ScriptWord& word) {
    const std::optional<Key> key = key_from_name(word.text);
    if (!key)
        ctx.malformed("\"" + word.text +
                      "\" is not a key: write a key's name (J, Space, LeftShift, MouseRight, ...)");
    return key;
}

// `bind ACTION KEY`: stored as input.bind.ACTION, an action that had KEY swapped onto the old one;
// a key the action cannot have fails, as the page refuses it.
void bind(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const std::optional<Action> action = action_from_name(args[0].text);
    if (!action) return ctx.malformed("\"" + args[0].text + "\" is not an action");
    const std::optional<Key> key = key_word(ctx, args[1]);
    if (!key || !ctx.require_running()) return;
    const Rebinding done = ctx.engine().controls().rebind(*action, *key);
    if (done.refusal) ctx.fail(*done.refusal);
}

// `press KEY [SECONDS]`: the key goes down, is held for SECONDS of real time (one frame without),
// and comes up again.
void press(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const std::optional<Key> key = key_word(ctx, args[0]);
    if (!key || !ctx.require_running()) return;
    ctx.engine().input().keys_pressed.push_back(*key);
    ctx.engine().controls().key_down(*key, ctx.engine().input());
    if (args.size() < 2)
        ctx.run_frames(1);
    else
        ScriptCommands::run(ctx, "wait", {args[1]});
    ctx.engine().controls().key_up(*key, ctx.engine().input());
}

}  // namespace

void add_control_commands() {
    ScriptCommands::add("bind", "ACTION KEY", bind);
    ScriptCommands::add("press", "KEY [SECONDS]", press);
}

}  // namespace vandor
