/*
 * Turns game milestones into event names and hands them to the engine's analytics through one
 * local send, which also logs the outcome. The numbered milestones differ only in the prefix put
 * before the number, while CustomEventModified, MainMenu and send_from_scene pass the caller's
 * text on unchanged.
 */
#include "services/custom_analytics.hpp"

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"
#include "services/backends/engine_analytics.hpp"

namespace vandor {

namespace {

// Only an exception counts as a failure of the first call: its result is not looked at, and any
// normal return logs the same fixed line. The result's name is logged for the repeat alone.
void send(const std::string& event_name) {
    EngineAnalytics& events = EngineAnalytics::instance();
    try {
        events.custom_event(event_name, nullptr);
        log_line("Analytics Work");
    } catch (...) {
        // The one repeat, unguarded: an error here is the caller's.
        const AnalyticsResult result = events.custom_event(event_name, nullptr);
        log_line(analytics_result_name(result));
    }
}

}  // namespace

void CustomAnalytics::CustomEventModified(const std::string& EventName) {
    send(EventName);
}

void CustomAnalytics::MainMenu(const std::string& EventName) {
    send(EventName);
}

// The number follows the prefix without separator or padding, so gun 3 is sent as "Selected_Gun3".
void CustomAnalytics::GunSelection(std::int32_t GunName) {
    send("Selected_Gun" + std::to_string(GunName));
}

void CustomAnalytics::ModeSelection(std::int32_t ModeName) {
    send("Selected_Mode" + std::to_string(ModeName));
}

void CustomAnalytics::LevelSelection(std::int32_t level) {
    send("Selected_Level" + std::to_string(level));
}

void CustomAnalytics::LevelStarted(std::int32_t level) {
    send("Started_Level" + std::to_string(level));
}

void CustomAnalytics::LevelPause(std::int32_t level) {
    send("Paused_Level" + std::to_string(level));
}

void CustomAnalytics::LevelResume(std::int32_t level) {
    send("Resumed_Level" + std::to_string(level));
}

void CustomAnalytics::LevelFail(std::int32_t level) {
    send("Failed_Level" + std::to_string(level));
}

void CustomAnalytics::LevelComplete(std::int32_t level) {
    send("Completed_Level" + std::to_string(level));
}

void CustomAnalytics::Restart(std::int32_t level) {
    send("Restarted_Level" + std::to_string(level));
}

void CustomAnalytics::NextLevel(std::int32_t level) {
    send("Next_Level" + std::to_string(level));
}

void CustomAnalytics::send_from_scene(std::string event_name) {
    send(event_name);
}

// Both scene names lead to send_from_scene, so the text set on the control becomes the event name
// in either case.
void register_custom_analytics() {
    TypeRegistry::global()
        .component<CustomAnalytics>("CustomAnalytics")
        .op("CustomEventModified", &CustomAnalytics::send_from_scene)
        .op("MainMenu", &CustomAnalytics::send_from_scene);
}

}  // namespace vandor
