/*
 * Builds an event name for each milestone and passes it, with the log lines that belong to it, to
 * a local send that talks to the analytics service and stops every exception. The methods that
 * replace blanks do so before the name is built, so event and log lines carry the same changed
 * text. The consent value is separate from this path: it is a static cache over the preference
 * store, and no event method here consults it.
 */
#include "services/fire_base_custom_analytics.hpp"

#include <algorithm>
#include <initializer_list>

#include "game-state/pref_keys.hpp"
#include "platform/engine.hpp"
#include "platform/prefs.hpp"
#include "platform/reflection_builder.hpp"
#include "services/backends/analytics_service.hpp"

namespace vandor {

namespace {

// Works on its own copy, so the caller's text keeps its blanks. Only the space character is
// replaced, one underscore for each: "Old  Town" with two spaces becomes "Old__Town", and a tab
// stays.
std::string blanks_to_underscores(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

// Sends the event, then writes `lines` in order; a failure on the way is logged instead and the
// lines not yet written are dropped.
void send(const std::string& event, std::initializer_list<std::string> lines) {
    // The event goes first, so its lines are in the log only when the service took the call
    // without throwing.
    try {
        AnalyticsService::instance().log_event(event);
        for (const std::string& line : lines) log_line(line);
    } catch (const std::exception& e) {
        log_line("Analytics: Error in Analytics: " + std::string(e.what()));
    } catch (...) {
        // Takes whatever is not a std::exception and so has no text to log; without it such an
        // error would reach the game code.
        log_line("Analytics: Error in Analytics: unknown error");
    }
}

}  // namespace

void FireBaseCustomAnalytics::logLevelStarted(const std::string& level) {
    // Written before send and outside its guard, so this line is in the log even when the service
    // then fails.
    log_line("level  " + level);
    // The log texts are not copies of the event name: level "3" sends "level_started_3" but logs
    // "Analytics: level_started3".
    send("level_started_" + level,
         {"Analytics: level_started" + level, "Analytics: logLevelStarted:" + level});
}

void FireBaseCustomAnalytics::logLevelSelection(const std::string& level) {
    log_line("level  " + level);
    send("level_selection_" + level,
         {"Analytics: level_selection" + level, "Analytics: logLevelSelection:" + level});
}

void FireBaseCustomAnalytics::logGunSelection(const std::string& level) {
    log_line("level  " + level);
    send("Gun_Selected_" + level,
         {"Analytics: Gun_Selected" + level, "Analytics: logGunSelected:" + level});
}

void FireBaseCustomAnalytics::logNotificationOpened(const std::string& level) {
    log_line("level  " + level);
    send("Open_" + level, {"Analytics: Open_" + level});
}

void FireBaseCustomAnalytics::logLevelFailed(const std::string& level) {
    const std::string l = blanks_to_underscores(level);
    send("level_failed_" + l, {"Analytics: level_failed_" + l});
}

void FireBaseCustomAnalytics::logLevelPaused(const std::string& level) {
    const std::string l = blanks_to_underscores(level);
    send("level_Paused_" + l, {"Analytics: level_Paused_" + l});
}

void FireBaseCustomAnalytics::logLevelCompleted(const std::string& level) {
    const std::string l = blanks_to_underscores(level);
    send("level_completed_" + l, {"Analytics: level_completed_" + l});
}

// The first argument is unnamed and goes nowhere: level "Old Town" with number "4" sends
// "level_started_Old_Town_4" for every world. Blanks in levelNo are kept.
void FireBaseCustomAnalytics::logLevelStarted(const std::string&, const std::string& level,
                                              const std::string& levelNo) {
    const std::string l = blanks_to_underscores(level);
    send("level_started_" + l + "_" + levelNo, {"Analytics: level_started" + l + "_" + levelNo});
}

void FireBaseCustomAnalytics::logLevelFailed(const std::string& world, const std::string& level,
                                             const std::string& levelNo) {
    // The world reaches only the second log line, with its blanks, and never the event name. World
    // "A 1", level "Old Town" and number "2" send "level_failed_Old_Town_2" and log
    // "logLevelFailed:A 1:Old_Town:2".
    const std::string l = blanks_to_underscores(level);
    send("level_failed_" + l + "_" + levelNo,
         {"Analytics: level_failed_" + l + "_" + levelNo,
          "Analytics: logLevelFailed:" + world + ":" + l + ":" + levelNo});
}

void FireBaseCustomAnalytics::logLevelCompleted(const std::string&, const std::string& level,
                                                const std::string& levelNo) {
    const std::string l = blanks_to_underscores(level);
    send("level_completed_" + l + "_" + levelNo,
         {"Analytics: level_completed_" + l + "_" + levelNo});
}

// No prefix is added here, so the caller's name, blanks replaced, is the whole event name.
void FireBaseCustomAnalytics::logDesignEvent(const std::string& eventName) {
    const std::string e = blanks_to_underscores(eventName);
    send(e, {"Analytics: " + e});
}

std::int32_t FireBaseCustomAnalytics::getConsentValue() {
    // A cached -1, 0 or 1 is read again at each call, so a later change in the store is seen. From
    // 2 upwards the cache is final until the reset: once 2 has been read, a stored 0 goes
    // unnoticed. A missing key gives 0.
    if (ConsentValue <= 1)
        ConsentValue = Engine::current().prefs().get_int(pref_keys::kConsentValue, 0);
    return ConsentValue;
}

// The reset returns the cache to -1, which makes the next getConsentValue read the store.
void register_fire_base_custom_analytics() {
    TypeRegistry::global()
        .static_holder<FireBaseCustomAnalytics>("FireBaseCustomAnalytics")
        .static_field("ConsentValue", &FireBaseCustomAnalytics::ConsentValue)
        .reset([] { FireBaseCustomAnalytics::ConsentValue = -1; });
}

}  // namespace vandor
