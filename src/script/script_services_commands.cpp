// Adverts and analytics: ads, expect event, expect noevent, expect banner, expect interstitials.

#include <algorithm>
#include <optional>

#include "platform/engine.hpp"
#include "script/script_builtins.hpp"
#include "script/script_commands.hpp"
#include "services/backends/advert_sdk.hpp"
#include "services/backends/analytics_service.hpp"
#include "services/backends/event_log.hpp"
#include "services/backends/video_ad_network.hpp"

namespace vandor {

namespace {

// Events named in a failure: the most recent of the back end.
constexpr std::size_t kEventsShown = 5;

void ads(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const std::string& word = args[0].text;
    // The command name `ads` serves two purposes; on and off are passed on with their arguments
    // untouched, before the fill words are checked.
    if (word == "on" || word == "off") return aim_down_sights(ctx, args);
    if (word != "fill" && word != "nofill")
        return ctx.malformed("ads is fill, nofill, on or off, not \"" + word + "\"");
    const bool fill = word == "fill";
    // Changes a copy of the current settings and hands it back, so the fields other than `fill`
    // keep their values. AdvertSdk looks at `fill` when a load starts, so loads already pending
    // still complete.
    AdvertSdk::Settings adverts = AdvertSdk::instance().settings();
    adverts.fill = fill;
    AdvertSdk::instance().configure(adverts);
    VideoAdNetwork::Settings videos = VideoAdNetwork::instance().settings();
    videos.fill = fill;
    VideoAdNetwork::instance().configure(videos);
}

// Marks the line malformed itself when the word is unknown, so a caller only has to return on an
// empty result.
std::optional<AnalyticsBackend> backend(ScriptContext& ctx, const ScriptWord& word) {
    if (word.text == "service") return AnalyticsBackend::Service;
    if (word.text == "engine") return AnalyticsBackend::Engine;
    ctx.malformed("the analytics back end is service or engine, not \"" + word.text + "\"");
    return std::nullopt;
}

// The last few event names of the back end, for a failure.
std::string recent_events(AnalyticsBackend of) {
    std::vector<std::string> names;
    for (const AcceptedEvent& e : EventLog::global().events())
        if (e.backend == of) names.push_back("\"" + e.name + "\"");
    if (names.empty()) return "none";
    // With 7 names `first` is 2, so the names at 2 to 6 follow the "..., "; with 5 or fewer it is
    // 0 and nothing is left out.
    const std::size_t first = names.size() > kEventsShown ? names.size() - kEventsShown : 0;
    std::string joined = first ? "..., " : "";
    for (std::size_t i = first; i < names.size(); ++i) joined += (i > first ? ", " : "") + names[i];
    return joined;
}

// Serves both `expect event` and `expect noevent`: `want_sent` says which answer of the log is the
// right one, and the message is worded for the opposite case.
void event(ScriptContext& ctx, const std::vector<ScriptWord>& args, bool want_sent) {
    const auto of = backend(ctx, args[0]);
    if (!of) return;
    // A dependency check under way takes no game time: let it finish, so that what the script
    // sees does not depend on how threads were scheduled.
    AnalyticsService::instance().finish_dependency_check();
    const bool sent = EventLog::global().contains(*of, args[1].text);
    if (sent == want_sent) return;
    const std::string kind(analytics_backend_name(*of));
    ctx.fail(want_sent ? "no " + kind + " event \"" + args[1].text +
                             "\" was sent (sent: " + recent_events(*of) + ")"
                       : "the " + kind + " event \"" + args[1].text + "\" was sent");
}

// Ties a script word to the anchor and size by which a banner is recognised on the overlay.
struct BannerKind {
    const char* word;
    AdvertAnchor anchor;
    BannerSize size;
};

// "small" and "top" have the same size and differ only in the anchor, so both values must be
// compared to tell them apart.
constexpr BannerKind kBannerKinds[] = {
    {"small", AdvertAnchor::Bottom, BannerSize::Standard},
    {"top", AdvertAnchor::Top, BannerSize::Standard},
    {"large", AdvertAnchor::TopLeft, BannerSize::MediumRectangle},
};

void banner(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto kind = std::find_if(std::begin(kBannerKinds), std::end(kBannerKinds),
                                   [&](const BannerKind& k) { return args[0].text == k.word; });
    if (kind == std::end(kBannerKinds))
        return ctx.malformed("the banner is small, top or large, not \"" + args[0].text + "\"");
    const std::string& state = args[1].text;
    // Both words are checked before the running game is required, so a misspelt line counts as
    // malformed even when no game runs.
    if (state != "shown" && state != "hidden")
        return ctx.malformed("a banner is shown or hidden, not \"" + state + "\"");
    if (!ctx.require_running()) return;
    const auto& banners = ctx.engine().adverts().banners();
    // Looks for an overlay entry by place and dimensions, not by its key. "large", for instance,
    // needs a 300 by 250 banner at the top left; whoever put it there does not matter.
    const bool shown = std::any_of(banners.begin(), banners.end(), [&](const auto& entry) {
        const AdvertBanner& b = entry.second;
        return b.anchor == kind->anchor && b.size == banner_dimensions(kind->size);
    });
    // `expect banner top hidden` with that banner on the overlay compares true with false, so it
    // fails with "the top banner is shown".
    if (shown != (state == "shown"))
        ctx.fail("the " + args[0].text + " banner is " + (shown ? "shown" : "hidden"));
}

void interstitials(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto expected = ctx.integer(args[0]);
    if (!expected) return;
    // The count must match exactly. It covers the interstitials of AdvertSdk, whose reset() does
    // not set the counter back.
    const int shown = AdvertSdk::instance().interstitials_shown();
    if (shown != *expected) ctx.fail(std::to_string(shown) + " interstitials were shown");
}

}  // namespace

// The names with a space are the keys that run_line and `until` build from "expect " and the next
// word. The two lambdas fix `want_sent`, since a registered command takes just the context and the
// arguments.
void add_services_commands() {
    ScriptCommands::add("ads", "fill|nofill|on|off", ads);
    ScriptCommands::add("expect event", "BACKEND NAME",
                        [](ScriptContext& ctx, const auto& args) { event(ctx, args, true); });
    ScriptCommands::add("expect noevent", "BACKEND NAME",
                        [](ScriptContext& ctx, const auto& args) { event(ctx, args, false); });
    ScriptCommands::add("expect banner", "small|top|large shown|hidden", banner);
    ScriptCommands::add("expect interstitials", "N", interstitials);
}

}  // namespace vandor
