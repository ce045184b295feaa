/*
 * A custom event passes a forced throw, the name check and the configured answer, in that order,
 * and only one that gets through all three is recorded in the EventLog.
 */
#include "services/backends/engine_analytics.hpp"

#include "services/backends/event_log.hpp"

namespace vandor {

std::string_view analytics_result_name(AnalyticsResult result) {
    switch (result) {
        case AnalyticsResult::Ok:
            return "Ok";
        case AnalyticsResult::NotInitialized:
            return "NotInitialized";
        case AnalyticsResult::AnalyticsDisabled:
            return "AnalyticsDisabled";
        case AnalyticsResult::InvalidName:
            return "InvalidName";
        case AnalyticsResult::TooManyRequests:
            return "TooManyRequests";
    }
    return "Unknown";
}

EngineAnalytics& EngineAnalytics::instance() {
    static EngineAnalytics analytics;
    return analytics;
}

void EngineAnalytics::configure(const Settings& settings) {
    settings_ = settings;
}

AnalyticsResult EngineAnalytics::custom_event(std::string_view name,
                                              const EventParameters* parameters) {
    // A positive count runs down with each throw: 2 makes the next two sends throw and lets the
    // third through. A negative count is not run down, so it throws until the settings change.
    if (settings_.sends_that_throw != 0) {
        if (settings_.sends_that_throw > 0) --settings_.sends_that_throw;
        throw EngineAnalyticsError("the engine's analytics events broke down sending \"" +
                                   std::string(name) + "\"");
    }
    if (name.empty()) return AnalyticsResult::InvalidName;
    if (settings_.answer != AnalyticsResult::Ok) return settings_.answer;
    // Only the presence of a parameter set is recorded, not its contents.
    EventLog::global().record({AnalyticsBackend::Engine, std::string(name), parameters != nullptr});
    return AnalyticsResult::Ok;
}

}  // namespace vandor
