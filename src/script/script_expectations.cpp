// The runner's expectations: scene, active, text, the HUD's objective line, the story's subtitle,
// pref, timescale, log, interactable, fill, value, particles.

#include <algorithm>
#include <cmath>

#include "mission/objective_hud.hpp"
#include "mission/story_subtitles.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/particles/particle_kind.hpp"
#include "platform/prefs.hpp"
#include "platform/ui.hpp"
#include "platform/ui_tap.hpp"
#include "script/script_builtins.hpp"
#include "script/script_commands.hpp"
#include "script/script_fields.hpp"
#include "script/script_host.hpp"
#include "script/script_numbers.hpp"
#include "script/script_paths.hpp"
#include "script/script_session.hpp"

namespace vandor {

namespace {

// Plain equality would reject a scale that differs from the typed decimal only by rounding.
constexpr double kTimeScaleTolerance = 1e-6;
// An absolute difference: an expected 0.5 accepts 0.4995 and refuses 0.498.
constexpr double kFillTolerance = 1e-3;

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

void scene(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    if (!ctx.require_running()) return;
    const SceneManager& scenes = ctx.engine().scenes();
    // A bare integer is compared with the build position, and every other word with the scene's
    // name. Quoting is the way to name a scene whose name is itself a number: 3 means position 3,
    // "3" the scene called 3.
    const auto index = args[0].quoted ? std::nullopt : parse_int32(args[0].text);
    const bool holds =
        index ? scenes.active_index() == *index : scenes.active_name() == args[0].text;
    if (!holds)
        ctx.fail("the active scene is " + quoted(scenes.active_name()) + " (build position " +
                 std::to_string(scenes.active_index()) + ")");
}

// Serves both `active` and `inactive`. The check covers the whole hierarchy, so an object under an
// inactive parent counts as inactive. A missing object fails both forms, because the lookup has
// already reported it by the time this returns; it is not taken as inactive.
void activity(ScriptContext& ctx, const std::vector<ScriptWord>& args, bool want_active) {
    GameObject* object = ctx.object(args[0]);
    if (!object || object->active_in_hierarchy() == want_active) return;
    ctx.fail(want_active ? describe_inactive(*object) : object->path() + " is active");
}

// The comparison is exact, including case and spaces. An object without a text component fails
// with its own message, so it can't be mistaken for one whose text differs.
void text(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    GameObject* object = ctx.object(args[0]);
    if (!object) return;
    const UiText* shown = object->text();
    if (!shown) return ctx.fail(object->path() + " has no text");
    if (shown->text != args[1].text) ctx.fail("the text is " + quoted(shown->text));
}

// The objective line as the HUD draws it; empty while no HUD shows.
void objective(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    if (!ctx.require_running()) return;
    const std::string shown = hud_view(ctx.engine()).objective_line;
    if (shown != args[0].text) ctx.fail("the objective line is " + quoted(shown));
}

// Whether the HUD marks that enemy (seen by the player, or announced by the level).
void marked(ScriptContext& ctx, const std::vector<ScriptWord>& args, bool want) {
    GameObject* enemy = ctx.object(args[0]);
    if (!enemy) return;
    const std::vector<GameObject*> shown = hud_view(ctx.engine()).marked_enemies;
    // Looks for the very object the path named, by pointer. An object that exists but is not in
    // the HUD's list counts as unmarked, whatever kind of object it is; one that doesn't exist
    // fails both forms.
    const bool is = std::find(shown.begin(), shown.end(), enemy) != shown.end();
    if (is != want) ctx.fail(enemy->path() + (is ? " carries a marker" : " carries no marker"));
}

// The run check comes first because the subtitle is worked out from the current engine; the text
// then has to match in full.
void subtitle(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    if (!ctx.require_running()) return;
    const std::string shown = shown_subtitle(ctx.engine());
    if (shown != args[0].text) ctx.fail("the subtitle is " + quoted(shown));
}

// Preferences belong to the application and not to the engine, so there is no run check here. The
// expected value is read first, which makes a bad number a malformed line whether or not the key
// exists. A key that isn't stored is a failure of its own and is never compared as a number.
void pref(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto expected = ctx.integer(args[1]);
    if (!expected) return;
    const Prefs& prefs = ctx.app().prefs();
    if (!prefs.has_key(args[0].text)) return ctx.fail("there is no key " + quoted(args[0].text));
    const std::int32_t value = prefs.get_int(args[0].text);
    if (value != *expected) ctx.fail(args[0].text + " is " + std::to_string(value));
}

// Only the presence of the key decides; its integer is read just to make the message more useful.
void nopref(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const Prefs& prefs = ctx.app().prefs();
    if (prefs.has_key(args[0].text))
        ctx.fail(args[0].text + " is stored, with " + std::to_string(prefs.get_int(args[0].text)));
}

void timescale(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto expected = ctx.decimal(args[0]);
    if (!expected) return;
    const double scale = ctx.engine().clock().time_scale();
    if (std::abs(scale - *expected) > kTimeScaleTolerance)
        ctx.fail("the time scale is " + format_decimal(scale));
}

// Searches the log lines since the mark; a found line moves the mark past it.
void log(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const std::size_t mark = ctx.session().log_mark();
    // Kept in a named local because `found` points into it and the messages below use it again.
    const std::vector<std::string> unread = ctx.app().memory_log().lines_since(mark);
    const auto found = std::find(unread.begin(), unread.end(), args[0].text);
    if (found != unread.end()) {
        // The mark counts from the start of the log, while the offset counts from the mark. With
        // the mark at 10 and the match third among the unread lines, the offset is 2 and the new
        // mark 13, so the next search starts just after the match. The first match is taken, so a
        // line logged twice can satisfy two expectations in a row. Lines skipped on the way are
        // passed over for good, so expectations must follow the order of logging. A miss leaves
        // the mark alone.
        ctx.session().set_log_mark(mark + static_cast<std::size_t>(found - unread.begin()) + 1);
        return;
    }
    const std::string since = mark == 0 ? " since the start" : " since the last match";
    // Has to return here, since the message below quotes the last unread line and an empty list
    // has none.
    if (unread.empty()) return ctx.fail("nothing was logged" + since);
    ctx.fail("not among the " + std::to_string(unread.size()) +
             (unread.size() == 1 ? " line" : " lines") + " logged" + since + " (the last is " +
             quoted(unread.back()) + ")");
}

// Looks at the lines after the mark without moving it, so a later `expect log` still searches the
// same lines. A line that an earlier `expect log` matched or skipped no longer counts as logged
// here.
void nolog(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const std::vector<std::string> unread =
        ctx.app().memory_log().lines_since(ctx.session().log_mark());
    if (std::find(unread.begin(), unread.end(), args[0].text) != unread.end())
        ctx.fail("it was logged");
}

// Compares the button's own flag and doesn't look at whether the object is active. An object with
// no button fails both forms, `notinteractable` included.
void interactable(ScriptContext& ctx, const std::vector<ScriptWord>& args, bool want) {
    GameObject* object = ctx.object(args[0]);
    if (!object) return;
    const UiButton* button = object->button();
    if (!button) return ctx.fail(object->path() + " has no button");
    if (button->interactable != want)
        ctx.fail("the button of " + object->path() + " is " +
                 (button->interactable ? "interactable" : "not interactable"));
}

// The number is read before the object is looked up, so a bad number is reported as malformed even
// if the object is missing too.
void fill(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto expected = ctx.decimal(args[1]);
    if (!expected) return;
    GameObject* object = ctx.object(args[0]);
    if (!object) return;
    const UiImage* image = object->image();
    if (!image) return ctx.fail(object->path() + " has no image");
    if (std::abs(image->fill_amount() - *expected) > kFillTolerance)
        ctx.fail("the fill amount is " + format_decimal(image->fill_amount()));
}

void value(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto read = read_field_and_value(ctx, args[0], args[1], "holds");
    if (!read) return;
    const NumberField& field = read->field;
    // A component's field needs the running game to find its one live component. For a static, the
    // owner lookup returns before it uses the engine.
    if (!field.is_static() && !ctx.require_running()) return;
    const auto actual = field.read(ctx.engine());
    if (!actual) return ctx.fail(actual.problem());
    // The field's own comparison is used because its kind sets the tolerance: exact for integers
    // and flags, slightly loose for floats.
    if (!field.matches(*actual, read->value))
        ctx.fail(field.name() + " is " + field.format(*actual));
}

}  // namespace

// Whether particles of a kind are alive in the scene now.
void particles(ScriptContext& ctx, const std::vector<ScriptWord>& args, bool want) {
    const ParticleKind* kind = args[0].quoted ? nullptr : find_particle_kind(args[0].text);
    if (!kind) {
        std::string known;
        // The list comes from the enum itself, so a new kind appears in the message without an
        // edit here, provided the values keep running from 0 without gaps.
        for (int k = 0; k < kParticleKindCount; ++k)
            known +=
                (k ? ", " : "") + std::string(particle_look(static_cast<ParticleKind>(k)).name);
        return ctx.malformed("\"" + args[0].text + "\" is not a kind of particle: write " + known);
    }
    if (!ctx.require_running()) return;
    const std::size_t live = ctx.engine().particles().count(*kind);
    // One live particle is enough to count as present. A nonzero count in the failure message
    // therefore means that none were wanted.
    if ((live > 0) != want)
        ctx.fail(live ? std::to_string(live) + " live" : std::string("none live"));
}

// Must run once: a second call would throw at the first name, which already has a handler. The
// usage strings also set how many words a line may carry, and the handlers index `args` relying on
// that, so a usage and its handler have to change together. The paired names share one function,
// with the lambda fixing which state is wanted.
void add_expectations() {
    ScriptCommands::add("expect scene", "NAME|NUMBER", scene);
    ScriptCommands::add("expect active", "PATH",
                        [](ScriptContext& ctx, const auto& args) { activity(ctx, args, true); });
    ScriptCommands::add("expect inactive", "PATH",
                        [](ScriptContext& ctx, const auto& args) { activity(ctx, args, false); });
    ScriptCommands::add("expect text", "PATH \"TEXT\"", text);
    ScriptCommands::add("expect objective", "\"TEXT\"", objective);
    ScriptCommands::add("expect marked", "PATH",
                        [](ScriptContext& ctx, const auto& args) { marked(ctx, args, true); });
    ScriptCommands::add("expect unmarked", "PATH",
                        [](ScriptContext& ctx, const auto& args) { marked(ctx, args, false); });
    ScriptCommands::add("expect subtitle", "\"TEXT\"", subtitle);
    ScriptCommands::add("expect pref", "KEY VALUE", pref);
    ScriptCommands::add("expect nopref", "KEY", nopref);
    ScriptCommands::add("expect timescale", "VALUE", timescale);
    ScriptCommands::add("expect log", "\"TEXT\"", log);
    ScriptCommands::add("expect nolog", "\"TEXT\"", nolog);
    ScriptCommands::add("expect interactable", "PATH", [](ScriptContext& ctx, const auto& args) {
        interactable(ctx, args, true);
    });
    ScriptCommands::add("expect notinteractable", "PATH", [](ScriptContext& ctx, const auto& args) {
        interactable(ctx, args, false);
    });
    ScriptCommands::add("expect fill", "PATH VALUE", fill);
    ScriptCommands::add("expect value", "Type.field VALUE", value);
    ScriptCommands::add("expect particles", "KIND",
                        [](ScriptContext& ctx, const auto& args) { particles(ctx, args, true); });
    ScriptCommands::add("expect noparticles", "KIND",
                        [](ScriptContext& ctx, const auto& args) { particles(ctx, args, false); });
}

}  // namespace vandor
