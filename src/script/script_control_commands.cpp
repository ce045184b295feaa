// The player's keys and fingers: binding an action to a key as the Controls page does, pressing a
// key or mouse button as the keyboard or the mouse would, through the bindings in play, and
// fingers on the touch screen as the window's touch events put them there.

#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/key_bindings.hpp"
#include "script/script_builtins.hpp"
#include "script/script_commands.hpp"
#include "script/script_host.hpp"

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
// and comes up again. As in the window, the UI hears it first, and the key bound to pause works
// the pause button's shortcut (Escape).
void press(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const std::optional<Key> key = key_word(ctx, args[0]);
    if (!key || !ctx.require_running()) return;
    ctx.app().press_ui_key(*key);
    if (*key != Key::Escape && ctx.engine().controls().bindings().action_on(*key) == Action::Pause)
        ctx.app().press_ui_key(Key::Escape);
    ctx.engine().input().keys_pressed.push_back(*key);
    ctx.engine().controls().key_down(*key, ctx.engine().input());
    if (args.size() < 2)
        ctx.run_frames(1);
    else
        ScriptCommands::run(ctx, "wait", {args[1]});
    ctx.engine().controls().key_up(*key, ctx.engine().input());
}

// `finger down ID X Y`, `finger move ID X Y`, `finger up ID`: X and Y from 0 to 1 across the
// window. Whatever the platform might send is taken as it would be (see TouchScreen): an id
// reused without an up, an up without a down and positions off the window are not errors.
void finger(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const std::string& verb = args[0].text;
    const bool placed = verb == "down" || verb == "move";
    if (!placed && verb != "up")
        return ctx.malformed("finger is down, move or up, not \"" + verb + "\"");
    if (args.size() != (placed ? 4u : 2u))
        return ctx.malformed(placed ? "finger " + verb + " takes ID X Y" : "finger up takes ID");
    const std::optional<std::int32_t> id = ctx.integer(args[1]);
    if (!id) return;
    TouchScreen& screen = ctx.app().device().touch_screen();
    if (!placed) return screen.lift(*id);
    const std::optional<double> x = ctx.decimal(args[2]);
    const std::optional<double> y = x ? ctx.decimal(args[3]) : std::nullopt;
    if (!y) return;
    const Vec2 at(static_cast<float>(*x), static_cast<float>(*y));
    if (verb == "down")
        screen.press(*id, at);
    else
        screen.move(*id, at);
}

}  // namespace

void add_control_commands() {
    ScriptCommands::add("bind", "ACTION KEY", bind);
    ScriptCommands::add("press", "KEY [SECONDS]", press);
    ScriptCommands::add("finger", "down|move|up ID [X] [Y]", finger);
}

}  // namespace vandor
