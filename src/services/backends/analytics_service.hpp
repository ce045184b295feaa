#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace vandor {

// Outcome of the analytics service's check of the components it depends on.
enum class DependencyStatus { Available, Unavailable };

// Raised by the analytics service when it cannot take an event.
class AnalyticsServiceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Stand-in for the outside analytics service: named events without parameters, a data
// collection switch, and a dependency check that completes on another thread.
//
// Collection starts switched off. Events sent while it is off wait (the newest kMaxWaiting of
// them) and are delivered in order when it is switched on; an application start drops them.
// Delivered events go to the EventLog. Process-wide like the real service; safe to call from any
// thread.
class AnalyticsService {
  public:
    static constexpr std::size_t kMaxWaiting = 100;

    // Test controls; they outlive application starts.
    struct Settings {
        bool failing = false;  // every event is refused with an AnalyticsServiceError
        DependencyStatus check_result = DependencyStatus::Available;
        bool hold_check = false;  // the dependency check waits for release_check()
    };

    static AnalyticsService& instance();
    ~AnalyticsService();

    void configure(const Settings& settings);
    // Lets the dependency check in flight complete although Settings::hold_check holds it.
    void release_check();

    // Checks (and repairs where it can) what the service depends on, on another thread, and
    // calls `on_complete` there with the outcome. A check still running is released and
    // finished first.
    void check_and_fix_dependencies_async(std::function<void(DependencyStatus)> on_complete);
    // Blocks until a dependency check in flight, its completion handler included, has finished.
    void finish_dependency_check();
    bool dependency_check_requested() const;

    // Switching on delivers the events that waited.
    void set_analytics_collection_enabled(bool enabled);
    bool collection_enabled() const;
    // Sends a named event without parameters. Throws AnalyticsServiceError when failing.
    void log_event(std::string_view name);
    std::size_t waiting_events() const;

    // Application start: finishes a check in flight, switches collection off and drops the events
    // that wait. The settings stay.
    void reset();

  private:
    AnalyticsService();

    mutable std::mutex mutex_;
    std::condition_variable released_;
    Settings settings_;
    bool check_released_ = false;  // lets a held check complete
    bool check_requested_ = false;
    bool collection_ = false;
    bool waiting_reported_ = false;
    std::deque<std::string> waiting_;
    std::thread checker_;
};

}  // namespace vandor
