// The menus' facts: expect opened, notopened, shared, shares, position, world-position, scale,
// tweens, audio, playing, notplaying, quality.

#include <algorithm>
#include <cmath>

#include "platform/audio.hpp"
#include "platform/desktop_share.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/object_position.hpp"
#include "platform/tween.hpp"
#include "script/script_builtins.hpp"
#include "script/script_commands.hpp"
#include "script/script_numbers.hpp"

namespace vandor {

namespace {

// The allowed difference is absolute and applies to each number on its own, for positions and
// scales alike: 2.0005 matches an expected 2, while 2.002 does not.
constexpr double kPlaceTolerance = 1e-3;

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// "\n" in a script word stands for a line feed, which a script line cannot hold.
std::string with_line_feeds(std::string text) {
    // The search resumes one character after the match because the two characters have shrunk to
    // one. In a\nb the match at 1 becomes a line feed, and the next search starts at 2, on the b.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

// Looks through the whole list of opened addresses for an exact match, so an address counts even
// when others were opened after it. With want false an empty list passes.
void opened(ScriptContext& ctx, const std::vector<ScriptWord>& args, bool want) {
    if (!ctx.require_running()) return;
    const auto& urls = ctx.engine().device().opened_urls();
    const bool found = std::find(urls.begin(), urls.end(), args[0].text) != urls.end();
    if (found == want) return;
    if (found) return ctx.fail("it was opened");
    // Reached only when a wanted address is absent. The empty case is split off first because
    // back() needs at least one element.
    ctx.fail(urls.empty() ? "no address was opened" : "the last opened is " + quoted(urls.back()));
}

// Compares the latest shared text alone, and the match must be exact after the script's \n pairs
// have become line feeds. An earlier share with the right text does not count.
void shared(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto& texts = desktop_share().shared_texts();
    if (texts.empty()) return ctx.fail("nothing was shared");
    if (texts.back() != with_line_feeds(args[0].text))
        ctx.fail("the last shared text is " + quoted(texts.back()));
}

void shares(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto expected = ctx.integer(args[0]);
    if (!expected) return;
    const auto count = desktop_share().shared_texts().size();
    // The size is unsigned, so it is cast to a signed type before it meets the number from the
    // script.
    if (static_cast<std::int64_t>(count) != *expected) ctx.fail(std::to_string(count) + " shares");
}

// Reads X Y [Z] from args[1..]; the expected z is only checked when given.
void place(ScriptContext& ctx, const std::vector<ScriptWord>& args, bool world) {
    std::vector<double> expected;
    // The numbers are read before the object is looked up, so an unreadable number ends the
    // command whatever the path names.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const auto d = ctx.decimal(args[i]);
        if (!d) return;
        expected.push_back(*d);
    }
    GameObject* object = ctx.object(args[0]);
    if (!object) return;
    const Vec3 p = world ? world_position_of(*object) : local_position_of(*object);
    // Index i picks the same axis in both: 0 is x, 1 is y, 2 is z. With two numbers the loop ends
    // after y, but the failure message still prints all three.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // A NaN component fails this comparison and so ends in the message. The first axis out of
        // tolerance returns, which keeps it to one message.
        if (std::abs(p[static_cast<int>(i)] - expected[i]) <= kPlaceTolerance) continue;
        return ctx.fail("the position is (" + format_decimal(p.x) + ", " + format_decimal(p.y) +
                        ", " + format_decimal(p.z) + ")");
    }
}

// Checks the object's local scale, not one combined with its parents, and leaves z out of the
// comparison.
void scale(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto x = ctx.decimal(args[1]);
    const auto y = ctx.decimal(args[2]);
    if (!x || !y) return;
    GameObject* object = ctx.object(args[0]);
    if (!object) return;
    const Vec3 s = object->transform().local_scale();
    if (std::abs(s.x - *x) > kPlaceTolerance || std::abs(s.y - *y) > kPlaceTolerance)
        ctx.fail("the scale is (" + format_decimal(s.x) + ", " + format_decimal(s.y) + ")");
}

// Adds up the requests of the MoveTween components on the object itself. Two of them with 2 and 1
// requests match N = 3, and an object without any counts as 0, so it passes for N = 0.
void tweens(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto expected = ctx.integer(args[1]);
    if (!expected) return;
    GameObject* object = ctx.object(args[0]);
    if (!object) return;
    std::int32_t requests = 0;
    for (const auto& c : object->components())
        if (const auto* tween = dynamic_cast<const MoveTween*>(c.get()))
            requests += tween->requests;
    if (requests != *expected)
        ctx.fail(object->path() + " received " + std::to_string(requests) + " move requests");
}

void audio(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const std::string& word = args[0].text;
    // The word is checked before the game's state, so a misspelt one is reported as malformed even
    // when nothing is running. Past this point it is one of the two, and comparing it with
    // "paused" gives the wanted state.
    if (word != "paused" && word != "running")
        return ctx.malformed("audio is paused or running, not \"" + word + "\"");
    if (!ctx.require_running()) return;
    const bool paused = ctx.engine().audio().paused();
    if (paused != (word == "paused")) ctx.fail(paused ? "audio is paused" : "audio is running");
}

void playing(ScriptContext& ctx, const std::vector<ScriptWord>& args, bool want) {
    GameObject* object = ctx.object(args[0]);
    if (!object) return;
    const auto* source = object->get_component<AudioSource>();
    // A missing AudioSource fails in both directions, so "notplaying" cannot pass merely because
    // the object has no sound to play.
    if (!source) return ctx.fail(object->path() + " has no AudioSource");
    if (source->is_playing() != want)
        ctx.fail(object->path() + (want ? " is silent" : " is playing"));
}

void quality(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto expected = ctx.integer(args[0]);
    // The number is read first, so the running check is skipped when it is unreadable.
    if (!expected || !ctx.require_running()) return;
    const int level = ctx.engine().device().quality_level();
    if (level != *expected) ctx.fail("the quality level is " + std::to_string(level));
}

}  // namespace

// Ties each command phrase to its usage words and handler. The handlers index args directly, so a
// change to the usage words must go with a change to the indexes the handler reads. Opposite or
// related commands share one handler, and a small lambda supplies the flag that tells them apart.
void add_front_end_commands() {
    ScriptCommands::add("expect opened", "\"ADDRESS\"",
                        [](ScriptContext& ctx, const auto& args) { opened(ctx, args, true); });
    ScriptCommands::add("expect notopened", "\"ADDRESS\"",
                        [](ScriptContext& ctx, const auto& args) { opened(ctx, args, false); });
    ScriptCommands::add("expect shared", "\"TEXT\"", shared);
    ScriptCommands::add("expect shares", "N", shares);
    ScriptCommands::add("expect position", "PATH X Y [Z]",
                        [](ScriptContext& ctx, const auto& args) { place(ctx, args, false); });
    ScriptCommands::add("expect world-position", "PATH X Y [Z]",
                        [](ScriptContext& ctx, const auto& args) { place(ctx, args, true); });
    ScriptCommands::add("expect scale", "PATH X Y", scale);
    ScriptCommands::add("expect tweens", "PATH N", tweens);
    ScriptCommands::add("expect audio", "paused|running", audio);
    ScriptCommands::add("expect playing", "PATH",
                        [](ScriptContext& ctx, const auto& args) { playing(ctx, args, true); });
    ScriptCommands::add("expect notplaying", "PATH",
                        [](ScriptContext& ctx, const auto& args) { playing(ctx, args, false); });
    ScriptCommands::add("expect quality", "N", quality);
}

}  // namespace vandor
