#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vandor {

// What the engine's analytics events answer to a custom event.
enum class AnalyticsResult { Ok, NotInitialized, AnalyticsDisabled, InvalidName, TooManyRequests };

// The printable name of a result ("Ok", "NotInitialized", ...).
std::string_view analytics_result_name(AnalyticsResult result);

// Raised by the engine's analytics events when a send breaks down.
class EngineAnalyticsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using EventParameters = std::map<std::string, std::string>;

// Stand-in for the engine's analytics events: named custom events with an optional parameter
// set, answered with a result code. An event answered Ok goes to the EventLog; a name must not
// be empty. Process-wide; keeps no state of an application run. Main thread only.
class EngineAnalytics {
  public:
    static constexpr int kEverySend = -1;

    // Test controls.
    struct Settings {
        int sends_that_throw = 0;  // the next sends raise EngineAnalyticsError (kEverySend: all)
        AnalyticsResult answer = AnalyticsResult::Ok;  // what the other sends answer
    };

    static EngineAnalytics& instance();

    void configure(const Settings& settings);
    // `parameters` null: the event has no parameter set (which differs from an empty one).
    AnalyticsResult custom_event(std::string_view name, const EventParameters* parameters);

  private:
    EngineAnalytics() = default;

    Settings settings_;
};

}  // namespace vandor
