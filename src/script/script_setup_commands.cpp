// Settings and the application's life: network, date, pref, touch, set, launch, quit, relaunch.

#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"
#include "script/script_builtins.hpp"
#include "script/script_commands.hpp"
#include "script/script_fields.hpp"
#include "script/script_host.hpp"
#include "script/script_numbers.hpp"
#include "script/script_session.hpp"

namespace vandor {

namespace {

// Acts on the device and needs no running game, so a script can choose the network before
// `launch`. The word `online` stands for the local network; `carrier` is the other way of being
// connected.
void network(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const std::string& word = args[0].text;
    if (word == "online")
        return ctx.app().device().set_reachability_override(Reachability::LocalNetwork);
    if (word == "carrier")
        return ctx.app().device().set_reachability_override(Reachability::Carrier);
    if (word == "offline")
        return ctx.app().device().set_reachability_override(Reachability::NotReachable);
    ctx.malformed("network is online, offline or carrier, not \"" + word + "\"");
}

void date(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto parsed = Device::parse_date(args[0].text);
    if (!parsed) return ctx.malformed("\"" + args[0].text + "\" is not a date YYYY-MM-DD");
    ctx.app().device().set_date_override(parsed);
}

void pref(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    // An unusable number ends the command before any preference is touched.
    const auto value = ctx.integer(args[1]);
    if (!value) return;
    Prefs& prefs = ctx.app().prefs();
    // The value is set in memory first and then flushed. When the flush fails it is not taken
    // back, which is why the message speaks of "this run only".
    prefs.set_int(args[0].text, *value);
    // Progress a script sets up must really be saved: a relaunch, or the next run, reads it back.
    if (!prefs.flush())
        ctx.fail(args[0].text + " is " + args[1].text +
                 " for this run only: the saved progress cannot be written");
}

void touch(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const std::string& word = args[0].text;
    if (word != "down" && word != "up")
        return ctx.malformed("touch is down or up, not \"" + word + "\"");
    // Sets the number of touches outright instead of counting up, so two `touch down` lines in a
    // row still mean one touch.
    ctx.app().device().set_touch_count(word == "down" ? 1 : 0);
}

void set(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto read = read_field_and_value(ctx, args[0], args[1], "takes");
    if (!read) return;
    const NumberField& field = read->field;
    // Checked before anything is queued or written, so the presets never receive a value that the
    // field refuses.
    if (const auto refused = field.refuses(read->value)) return ctx.malformed(*refused);
    // A static can be set without a running game, any other field cannot. The static is queued
    // here and then also falls through to the write below, so it takes both ways; with the game
    // running it is just written.
    if (field.is_static() && !ctx.session().running()) {
        // Written now for `expect value`, and again at the next start, which resets statics.
        ctx.session().presets().add(field.info(), read->value);
    } else if (!ctx.require_running()) {
        return;
    }
    if (const auto problem = field.write(ctx.engine(), read->value)) ctx.fail(*problem);
}

// Empty when the build has the scene (a name or a build position), otherwise what it has.
std::optional<std::string> missing_scene(ScriptHost& app, const std::string& scene) {
    const BuildSettings& build = app.engine().scenes().build();
    const auto index = parse_int32(scene);
    // A word that reads as an integer is taken as a build position, anything else as a name. With
    // 3 scenes, "2" is found, while "3" and "-1" are refused.
    if (index ? *index >= 0 && *index < static_cast<int>(build.scenes.size())
              : build.index_of(scene) >= 0)
        return std::nullopt;
    std::string names;
    // Lists each scene with its position, as in "0 Menu, 1 Level", since a script may use either.
    for (std::size_t i = 0; i < build.scenes.size(); ++i)
        names += (i ? ", " : "") + std::to_string(i) + " " + build.scenes[i].name;
    return "the build has no scene \"" + scene + "\" (it has " + names + ")";
}

// The log lines written since the log had `size` lines, joined, to explain a failed start.
std::string log_since(ScriptContext& ctx, std::size_t size) {
    std::string joined;
    // `size` must be the log's size from before the start, otherwise older lines would be given as
    // the explanation.
    for (const std::string& line : ctx.app().memory_log().lines_since(size))
        joined += (joined.empty() ? "" : "; ") + line;
    return joined.empty() ? "nothing was logged" : joined;
}

void launch(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    // Refusing here keeps a second launch from starting over a live game; restarting is left to
    // `relaunch`.
    if (ctx.session().running()) return ctx.fail("the game is already running (use relaunch)");
    std::optional<std::string> scene;
    if (!args.empty()) {
        scene = args[0].text;
        // A wrong scene is caught before the start, so the line fails with the list of scenes, the
        // session stays as it was and the presets stay queued.
        if (const auto missing = missing_scene(ctx.app(), *scene)) return ctx.fail(*missing);
    }
    // Taken before the start, so that log_since returns just what this attempt logged.
    const std::size_t log_size = ctx.app().memory_log().size();
    if (!ctx.session().launch(scene))
        ctx.fail("the game did not start: " + log_since(ctx, log_size));
}

void quit(ScriptContext& ctx, const std::vector<ScriptWord>&) {
    // The line number goes into the session's reason, so that a later line needing the game can
    // name the line that ended it.
    if (ctx.require_running()) ctx.session().quit(ctx.line());
}

void relaunch(ScriptContext& ctx, const std::vector<ScriptWord>&) {
    // Asks whether a launch was ever tried, not whether the game runs now: relaunching works after
    // `quit`, after the game quit itself and after a failed start.
    if (!ctx.session().ever_launched())
        return ctx.fail("nothing to relaunch: the game was never launched");
    const std::size_t log_size = ctx.app().memory_log().size();
    if (!ctx.session().relaunch())
        ctx.fail("the game did not start again: " + log_since(ctx, log_size));
}

}  // namespace

// The second argument describes the words each command takes; the square brackets of `launch` mark
// the scene as optional, which the function handles through args.empty().
void add_setup_commands() {
    ScriptCommands::add("network", "online|offline|carrier", network);
    ScriptCommands::add("date", "YYYY-MM-DD", date);
    ScriptCommands::add("pref", "KEY VALUE", pref);
    ScriptCommands::add("touch", "down|up", touch);
    ScriptCommands::add("set", "Type.field VALUE", set);
    ScriptCommands::add("launch", "[SCENE]", launch);
    ScriptCommands::add("quit", "", quit);
    ScriptCommands::add("relaunch", "", relaunch);
}

}  // namespace vandor
