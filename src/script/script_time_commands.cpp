// Letting time pass: frames, wait, wait-game, until.

#include <cmath>
#include <limits>

#include "platform/engine.hpp"
#include "script/script_builtins.hpp"
#include "script/script_commands.hpp"
#include "script/script_host.hpp"
#include "script/script_numbers.hpp"
#include "script/script_session.hpp"

namespace vandor {

namespace {

// Bounds `wait-game`, which would otherwise loop forever when game time stands still, as at time
// scale 0. At 60 frames a second this is about 1667 s of real time.
constexpr std::uint64_t kGameWaitFrameLimit = 100000;
constexpr double kDefaultUntilSeconds = 60.0;
// The most time one line may let pass: a day, in seconds or in frames of the fixed frame time.
// Anything longer is a slip of the keyboard, not a test.
constexpr double kMaxSeconds = 86400.0;
constexpr std::uint64_t kMaxFrames = 5184000;
// Keeps the two limits in step: 86400 s at 60 frames a second are 5184000 frames. Changing the
// frame time or one limit alone stops the build.
static_assert(kMaxFrames == static_cast<std::uint64_t>(kMaxSeconds / ScriptHost::kFrameDelta));

// Frames of the fixed frame time that make up `seconds` (at most kMaxSeconds) of real time.
std::uint64_t frames_for(double seconds) {
    // Rounds up, so at least the asked time passes: 0.51 s is 30.6 frames and becomes 31. Taking
    // off the epsilon first keeps a rounding error just above 30 from costing a 31st frame. The
    // argument must not be negative, because the result is unsigned.
    return static_cast<std::uint64_t>(std::ceil(seconds / ScriptHost::kFrameDelta - kTimeEpsilon));
}

// Lets through only times from 0 to 86400 s, which is the range frames_for relies on. A time
// outside it marks the line malformed here, so callers simply return.
std::optional<double> seconds_word(ScriptContext& ctx, const ScriptWord& word) {
    const auto seconds = ctx.decimal(word);
    if (seconds && *seconds < 0.0) {
        ctx.malformed("a time cannot be negative (" + word.text + ")");
        return std::nullopt;
    }
    if (seconds && *seconds > kMaxSeconds) {
        ctx.malformed("a time is at most " + format_decimal(kMaxSeconds) + " s (a day), not " +
                      word.text);
        return std::nullopt;
    }
    return seconds;
}

void frames(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    // A quoted "12" is a text, so it is refused like any other word that is not a count.
    const auto count = args[0].quoted ? std::nullopt : parse_count(args[0].text);
    if (!count) return ctx.malformed("\"" + args[0].text + "\" is not a number of frames");
    if (*count > kMaxFrames)
        return ctx.malformed("at most " + std::to_string(kMaxFrames) +
                             " frames (a day) in one line, not " + args[0].text);
    // The game is required last, so a bad or too large count is malformed whether or not a game
    // runs.
    if (ctx.require_running()) ctx.run_frames(*count);
}

void wait(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto seconds = seconds_word(ctx, args[0]);
    // Converts to frames of the fixed frame time, so the game's time scale plays no part, unlike
    // in `wait-game`.
    if (seconds && ctx.require_running()) ctx.run_frames(frames_for(*seconds));
}

void wait_game(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto seconds = seconds_word(ctx, args[0]);
    if (!seconds || !ctx.require_running()) return;
    const double start = ctx.engine().clock().time();
    // Reads the clock anew at each call, measuring from the time at which the line began.
    const auto passed = [&] { return ctx.engine().clock().time() - start; };
    // The check comes before the frame, so a wait of 0 runs none. The epsilon accepts a sum of
    // frame times that falls short by rounding alone. `run` is the number of frames already run.
    for (std::uint64_t run = 0; passed() < *seconds - kTimeEpsilon; ++run) {
        if (run == kGameWaitFrameLimit)
            return ctx.fail("only " + format_decimal(passed()) + " s of game time passed in " +
                            std::to_string(kGameWaitFrameLimit) + " frames (time scale " +
                            format_decimal(ctx.engine().clock().time_scale()) + ")");
        // Needed inside the loop, because the game can quit itself during any of the frames;
        // without it the loop would go on to the frame limit.
        if (!ctx.session().running())
            return ctx.fail(ctx.session().not_running_reason() + ", after " +
                            format_decimal(passed()) + " s of game time");
        ctx.run_frames(1);
    }
}

// `until NAME ARGS... [TIMEOUT]`: the expectation "expect NAME" checked before every frame.
void until(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const std::string name = "expect " + args[0].text;
    const ScriptCommands::Entry* entry = ScriptCommands::find(name);
    if (!entry) return ctx.malformed("unknown expectation \"" + args[0].text + "\"");
    std::vector<ScriptWord> expectation(args.begin() + 1, args.end());
    double timeout = kDefaultUntilSeconds;
    // One word more than the expectation can take must be the timeout. In `until event engine NAME
    // 5`, `expect event` takes two words and three are left, so 5 is removed and becomes the limit
    // in seconds.
    if (expectation.size() > entry->max_args) {
        const auto seconds = seconds_word(ctx, expectation.back());
        if (!seconds) return;
        timeout = *seconds;
        expectation.pop_back();
    }
    // The default of 60 s gives 3600 frames.
    const std::uint64_t limit = frames_for(timeout);
    for (std::uint64_t run = 0;; ++run) {
        // Each attempt has its own context, so a failed check does not mark the line as failed;
        // only the final outcome is copied to `ctx`.
        ScriptContext attempt(ctx.session(), ctx.line());
        ScriptCommands::run(attempt, name, expectation);
        switch (attempt.status()) {
            case ScriptContext::Status::Done:
                return;
            // Waiting cannot mend a malformed expectation, so it ends the line at the first
            // attempt.
            case ScriptContext::Status::Malformed:
                return ctx.malformed(attempt.message());
            case ScriptContext::Status::Failed:
                break;
        }
        // Tested after the attempt, so the expectation is checked once more after the last frame:
        // `limit` frames allow limit + 1 checks, and a timeout of 0 checks once without running a
        // frame.
        if (run == limit)
            return ctx.fail(attempt.message() + " (still after " + format_decimal(timeout) + " s)");
        // Also tested after the attempt, so an expectation that holds without a running game can
        // still pass. Once the game has stopped, more frames would change nothing.
        if (!ctx.session().running()) {
            const std::string& reason = ctx.session().not_running_reason();
            // An expectation that failed because the game is not running already carries this
            // sentence; comparing the two avoids printing it twice.
            return ctx.fail(attempt.message() == reason ? reason
                                                        : attempt.message() + "; " + reason);
        }
        ctx.run_frames(1);
    }
}

}  // namespace

void add_time_commands() {
    ScriptCommands::add("frames", "N", frames);
    ScriptCommands::add("wait", "SECONDS", wait);
    ScriptCommands::add("wait-game", "SECONDS", wait_game);
    ScriptCommands::add("until", "EXPECTATION... [TIMEOUT]", until);
}

}  // namespace vandor
