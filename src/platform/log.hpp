#pragma once

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vandor {

// Receives every diagnostic line of the game, one call per line, without a trailing newline.
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void write(std::string_view line) = 0;
};

// The engine log: fans each line out to the registered sinks. Safe to call from any thread.
class Log {
  public:
    void add_sink(std::shared_ptr<LogSink> sink);
    // Removes a sink added earlier; unknown sinks are ignored.
    void remove_sink(const LogSink* sink);
    // Writes one diagnostic line to every sink, in the order they were added.
    void line(std::string_view text);
    // A line a person must see even when the log is quiet (progress not saved): every sink, and
    // stderr too when no sink writes there already.
    void alert(std::string_view text);

  private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<LogSink>> sinks_;
};

// Writes each line followed by a newline to stderr.
class StderrSink : public LogSink {
  public:
    void write(std::string_view line) override;
};

// Appends timestamped lines to a file. When the file grows past `max_bytes` it is renamed to
// "<name>.1" (replacing an older one) and a new file is started, so the log never fills the disk.
// A thread of the sink does the writing, so a line costs its caller a queue push and a disk that
// stalls never holds up the frame; while the disk does not keep up, lines past kMaxQueuedBytes are
// dropped and the file says how many.
class FileSink : public LogSink {
  public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;
    static constexpr std::size_t kMaxQueuedBytes = 1024 * 1024;

    struct Opened {
        std::shared_ptr<FileSink> sink;    // null when the file could not be opened
        std::optional<std::string> error;  // one sentence naming the file, set when sink is null
    };
    // Opens `file` for appending, creating it if needed. Never throws.
    static Opened open(const std::filesystem::path& file,
                       std::uintmax_t max_bytes = kDefaultMaxBytes);

    // Writes what is still queued, then closes the file.
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    // Stamps the line with the time of the call and queues it. A write or rotation failure is
    // dropped quietly: the log has nowhere else to report it.
    void write(std::string_view line) override;
    // Waits until every line written before the call has reached the file.
    void wait_written();

  private:
    FileSink(std::filesystem::path file, std::FILE* stream, std::uintmax_t size,
             std::uintmax_t max_bytes);
    void run();
    void append(const std::string& stamped_line);
    void rotate();

    std::filesystem::path file_;
    std::FILE* stream_;
    std::uintmax_t size_;
    std::uintmax_t max_bytes_;

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable written_;
    std::vector<std::string> queue_;
    std::size_t queued_bytes_ = 0;
    std::size_t dropped_ = 0;
    std::uint64_t queued_count_ = 0;   // lines queued or dropped since the start
    std::uint64_t written_count_ = 0;  // of those, the ones the thread has dealt with
    bool stop_ = false;
    std::thread thread_;
};

// Keeps the most recent lines in memory so tests and the play-script runner can check them.
// Memory is bounded: past `max_bytes` of text the oldest lines are dropped. Positions count every
// line written since the start (or the last clear), dropped ones included, so a position taken
// earlier still means "what was written since then".
class MemorySink : public LogSink {
  public:
    // Room for tens of thousands of lines: a test or script between two looks at the log never
    // comes near it, and a long run stays within a few megabytes.
    static constexpr std::size_t kDefaultMaxBytes = 4 * 1024 * 1024;

    explicit MemorySink(std::size_t max_bytes = kDefaultMaxBytes) : max_bytes_(max_bytes) {}

    void write(std::string_view line) override;
    // The lines still kept, oldest first.
    std::vector<std::string> lines() const;
    // The kept lines from position `first` on (empty past the end): what was written since then.
    std::vector<std::string> lines_since(std::size_t first) const;
    // The position after the last line written.
    std::size_t size() const;
    void clear();

  private:
    // A kept line costs its text plus the bookkeeping of a string in a deque.
    static std::size_t cost(const std::string& line) { return line.size() + sizeof(std::string); }

    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
    std::size_t first_ = 0;  // position of lines_.front()
    std::size_t bytes_ = 0;  // cost of the kept lines
    std::size_t max_bytes_;
};

}  // namespace vandor
