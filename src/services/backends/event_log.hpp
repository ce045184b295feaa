#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vandor {

class FileSink;
class Log;

// The two analytics back ends whose events the game keeps a record of.
enum class AnalyticsBackend { Service, Engine };

// "service" or "engine", as the event log file and play scripts write them.
std::string_view analytics_backend_name(AnalyticsBackend backend);

struct AcceptedEvent {
    AnalyticsBackend backend;
    std::string name;
    bool with_parameters = false;  // the engine's events may carry a parameter set
};

// Every event an analytics back end accepted: appended to a file a person can read (one line per
// event: time, back end, name) and kept in memory for tests and play scripts. Process-wide like
// the back ends; safe to call from any thread.
class EventLog {
  public:
    // The most recent events kept in memory; older ones stay in the file only.
    static constexpr std::size_t kMemoryLimit = 10000;

    static EventLog& global();

    // Appends accepted events to `file` from now on, in place of an earlier file. On failure
    // the events are kept in memory only and `log` says why.
    void open_file(const std::filesystem::path& file, Log& log);
    void record(AcceptedEvent event);
    // Accepted events in the order they arrived (the last kMemoryLimit of them).
    std::vector<AcceptedEvent> events() const;
    bool contains(AnalyticsBackend backend, std::string_view name) const;
    // Forgets the events kept in memory; the file keeps them.
    void clear();

  private:
    mutable std::mutex mutex_;
    std::shared_ptr<FileSink> file_;
    std::deque<AcceptedEvent> events_;
};

}  // namespace vandor
