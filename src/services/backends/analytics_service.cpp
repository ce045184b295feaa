/*
 * Events go straight to the EventLog while collection is on and queue up while it is off;
 * switching collection on empties the queue in order. One mutex guards the shared fields, and the
 * dependency check runs on a thread of its own that can be held on a condition variable. To end or
 * replace that thread, release the check first and finish it second, since finishing a held check
 * would block.
 */
#include "services/backends/analytics_service.hpp"

#include <utility>

#include "platform/engine.hpp"
#include "services/backends/event_log.hpp"

namespace vandor {

AnalyticsService::AnalyticsService() {
    // The event log must outlive the service: a check still running at exit delivers into it.
    EventLog::global();
}

AnalyticsService& AnalyticsService::instance() {
    static AnalyticsService service;
    return service;
}

AnalyticsService::~AnalyticsService() {
    // A std::thread destroyed while still joinable ends the program, so the checker has to be gone
    // before the members are.
    release_check();
    finish_dependency_check();
}

void AnalyticsService::configure(const Settings& settings) {
    std::lock_guard lock(mutex_);
    settings_ = settings;
}

void AnalyticsService::release_check() {
    {
        std::lock_guard lock(mutex_);
        check_released_ = true;
    }
    released_.notify_all();
}

void AnalyticsService::check_and_fix_dependencies_async(
    std::function<void(DependencyStatus)> on_complete) {
    // Assigning to a joinable std::thread ends the program as well, so an earlier checker is
    // finished before checker_ is set again.
    release_check();
    finish_dependency_check();
    std::lock_guard lock(mutex_);
    check_requested_ = true;
    check_released_ = false;
    // The new thread needs the mutex held here, so it cannot look at the flags before this method
    // returns.
    checker_ = std::thread([this, on_complete = std::move(on_complete)] {
        DependencyStatus status;
        {
            std::unique_lock wait_lock(mutex_);
            released_.wait(wait_lock, [this] { return !settings_.hold_check || check_released_; });
            status = settings_.check_result;
        }
        // Outside the lock: the handler calls back into the service.
        if (on_complete) on_complete(status);
    });
}

void AnalyticsService::finish_dependency_check() {
    std::thread checker;
    {
        // Moved out under the lock but joined outside it: the checker needs the mutex to finish,
        // so joining with the lock held would deadlock.
        std::lock_guard lock(mutex_);
        checker = std::move(checker_);
    }
    if (!checker.joinable()) return;
    // Asked from the completion handler itself: that thread ends on its own right after.
    if (checker.get_id() == std::this_thread::get_id())
        checker.detach();
    else
        checker.join();
}

bool AnalyticsService::dependency_check_requested() const {
    std::lock_guard lock(mutex_);
    return check_requested_;
}

void AnalyticsService::set_analytics_collection_enabled(bool enabled) {
    std::lock_guard lock(mutex_);
    collection_ = enabled;
    if (!enabled) return;
    // Under the lock, so that an event sent meanwhile cannot overtake the ones that waited.
    for (std::string& name : waiting_)
        EventLog::global().record({AnalyticsBackend::Service, std::move(name)});
    waiting_.clear();
    waiting_reported_ = false;
}

bool AnalyticsService::collection_enabled() const {
    std::lock_guard lock(mutex_);
    return collection_;
}

void AnalyticsService::log_event(std::string_view name) {
    bool first_waiting = false;
    {
        std::lock_guard lock(mutex_);
        if (settings_.failing)
            throw AnalyticsServiceError("the analytics service cannot be reached");
        if (collection_) {
            EventLog::global().record({AnalyticsBackend::Service, std::string(name)});
            return;
        }
        // With 100 events waiting, the next one pushes out the oldest.
        if (waiting_.size() == kMaxWaiting) waiting_.pop_front();
        waiting_.emplace_back(name);
        // exchange returns the old value, so only the first event to wait is logged, until the
        // flag is cleared again.
        first_waiting = !std::exchange(waiting_reported_, true);
    }
    if (first_waiting)
        log_line("Analytics service: data collection is off; events wait until it is switched on");
}

std::size_t AnalyticsService::waiting_events() const {
    std::lock_guard lock(mutex_);
    return waiting_.size();
}

void AnalyticsService::reset() {
    // The check ends before the fields are cleared; its handler may switch collection on, which
    // would otherwise undo the reset.
    release_check();
    finish_dependency_check();
    std::lock_guard lock(mutex_);
    check_requested_ = false;
    collection_ = false;
    waiting_.clear();
    waiting_reported_ = false;
}

}  // namespace vandor
