/*
 * Accepted events are written to a file, if one is open, and kept in a bounded queue in memory. A
 * single mutex covers both, so the file and the queue hold events in the same order even when
 * several threads record at once.
 */
#include "services/backends/event_log.hpp"

#include <algorithm>

#include "platform/log.hpp"

namespace vandor {

namespace {

// A name with a line break in it must not split its line of the file.
std::string printable(std::string_view name) {
    std::string out;
    for (const char c : name) {
        // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative where
        // char is signed. A line feed, 0x0a, is written as \x0a: high digit 0, low digit 10, which
        // is 'a'.
        if (static_cast<unsigned char>(c) >= 0x20) {
            out += c;
            continue;
        }
        constexpr char kHex[] = "0123456789abcdef";
        out += "\\x";
        out += kHex[(c >> 4) & 0xf];
        out += kHex[c & 0xf];
    }
    return out;
}

}  // namespace

std::string_view analytics_backend_name(AnalyticsBackend backend) {
    return backend == AnalyticsBackend::Service ? "service" : "engine";
}

EventLog& EventLog::global() {
    static EventLog log;
    return log;
}

void EventLog::open_file(const std::filesystem::path& file, Log& log) {
    // The file is opened and a failure logged before the lock is taken. A failed open leaves the
    // sink null, which also ends writing to an earlier file.
    FileSink::Opened opened = FileSink::open(file);
    if (!opened.sink)
        log.line("Analytics events are kept in memory only. " +
                 opened.error.value_or("Cannot open " + file.string() + "."));
    std::lock_guard lock(mutex_);
    file_ = std::move(opened.sink);
}

void EventLog::record(AcceptedEvent event) {
    std::lock_guard lock(mutex_);
    // The file sink puts the time in front of each line.
    if (file_)
        file_->write(std::string(analytics_backend_name(event.backend)) + " " +
                     printable(event.name));
    // Event 10001 pushes out the first. The event is moved into the queue last, because the file
    // line above still needs its name.
    if (events_.size() == kMemoryLimit) events_.pop_front();
    events_.push_back(std::move(event));
}

std::vector<AcceptedEvent> EventLog::events() const {
    std::lock_guard lock(mutex_);
    // A copy, so the caller can go through it without the lock.
    return {events_.begin(), events_.end()};
}

bool EventLog::contains(AnalyticsBackend backend, std::string_view name) const {
    std::lock_guard lock(mutex_);
    return std::any_of(events_.begin(), events_.end(), [&](const AcceptedEvent& e) {
        return e.backend == backend && e.name == name;
    });
}

void EventLog::clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

}  // namespace vandor
