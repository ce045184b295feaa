// Acting on the game like a player or a scene event: tap, call, slider, scroll; and screenshot.

#include "platform/engine.hpp"
#include "platform/reflection.hpp"
#include "platform/ui_tap.hpp"
#include "script/script_builtins.hpp"
#include "script/script_commands.hpp"
#include "script/script_host.hpp"
#include "script/script_numbers.hpp"
#include "script/script_paths.hpp"

namespace vandor {

namespace {

// Whether the tap may happen is decided by tap_button; a reason it returns becomes the script's
// failure, and an empty one means the calls have run.
void tap(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    GameObject* object = ctx.object(args[0]);
    if (!object) return;
    if (std::string problem = tap_button(ctx.engine(), *object); !problem.empty())
        ctx.fail(std::move(problem));
}

// An argument as a script writes it: 12, 0.5 (with a '.'), true, false or "text".
std::optional<Arg> call_argument(ScriptContext& ctx, const ScriptWord& word) {
    // Quoting is tested first, so "12" or "true" in quotes stays text instead of becoming a number
    // or a flag.
    if (word.quoted) return Arg{word.text};
    if (const auto flag = parse_flag(word.text)) return Arg{*flag};
    // The '.' alone picks the number type: 12 is passed as an integer and 12.0 as a float, which
    // matters because operations are looked up by argument kind.
    if (word.text.find('.') != std::string::npos) {
        if (const auto value = parse_decimal(word.text)) return Arg{static_cast<float>(*value)};
    } else if (const auto value = parse_int32(word.text)) {
        return Arg{*value};
    }
    ctx.malformed("\"" + word.text +
                  "\" is not an argument: write an integer, a float with a '.', true, false or "
                  "a \"text\"");
    return std::nullopt;
}

// The class, argument and operation are checked before the object is looked up, so a misspelled
// command is reported as malformed even when the object is absent.
void call(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const std::string& type_name = args[1].text;
    const std::string& op_name = args[2].text;
    const ClassInfo* type = TypeRegistry::global().find(type_name);
    if (!type || type->kind != ClassInfo::Kind::Component)
        return ctx.malformed("no component class named \"" + type_name + "\" is registered");
    // Without a fourth word a default Arg stands in, and its kind selects the operation. An empty
    // optional means call_argument has already reported the word.
    const auto arg = args.size() > 3 ? call_argument(ctx, args[3]) : Arg{};
    if (!arg) return;
    const OperationInfo* op = type->operation(op_name, kind_of(*arg));
    // The message separates a wrong argument kind from an operation name the class does not have
    // at all.
    if (!op)
        return ctx.malformed(type->has_operation(op_name)
                                 ? type_name + "." + op_name + " does not take " +
                                       arg_kind_name(kind_of(*arg))
                                 : type_name + " has no operation \"" + op_name + "\"");
    GameObject* object = ctx.object(args[0]);
    if (!object) return;
    for (const auto& owned : object->components()) {
        Component& component = *owned;
        // The dynamic type must match exactly, so a component of a derived class is passed over.
        // The first match takes the call and ends the loop.
        if (std::type_index(typeid(component)) != type->type) continue;
        return ctx.engine().call(component, *op, *arg);
    }
    ctx.fail(object->path() + " has no " + type_name + " component");
}

// Sets the value of a slider or a scroll bar as a drag would, with its change notification.
template <class Control>
void drag(ScriptContext& ctx, const std::vector<ScriptWord>& args, Control* (GameObject::*part)(),
          const char* part_name) {
    const auto value = ctx.decimal(args[1]);
    if (!value) return;
    GameObject* object = ctx.object(args[0]);
    if (!object) return;
    Control* control = (object->*part)();
    if (!control) return ctx.fail(object->path() + " has no " + part_name);
    // Unlike a tap, this path does not go through tap_button, so it has to refuse inactive objects
    // itself.
    if (std::string reason = describe_inactive(*object); !reason.empty()) return ctx.fail(reason);
    // When set_value returns false the command ends here without a notification and without a
    // failure.
    if (!control->set_value(static_cast<float>(*value))) return;
    // The event is copied first, since its calls may change the control's own list while it runs.
    const UiEvent on_value_changed = control->on_value_changed;
    ctx.engine().run_ui_event(on_value_changed);
}

void screenshot(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    if (!ctx.require_running()) return;
    if (const auto problem = ctx.app().screenshot(args[0].text)) ctx.fail(*problem);
}

}  // namespace

// The usage strings do more than document: they set how many words each command accepts, which
// lets the handlers index args without checking its size.
void add_action_commands() {
    ScriptCommands::add("tap", "PATH", tap);
    ScriptCommands::add("call", "PATH COMPONENT OP [ARG]", call);
    // The accessor passed here fixes the control type, so slider and scroll share one body and
    // differ in the part and its name.
    ScriptCommands::add("slider", "PATH VALUE", [](ScriptContext& ctx, const auto& args) {
        drag(ctx, args, &GameObject::slider, "slider");
    });
    ScriptCommands::add("scroll", "PATH VALUE", [](ScriptContext& ctx, const auto& args) {
        drag(ctx, args, &GameObject::scrollbar, "scroll bar");
    });
    ScriptCommands::add("screenshot", "FILE", screenshot);
}

}  // namespace vandor
