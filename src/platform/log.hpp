#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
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
class FileSink : public LogSink {
  public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;

    struct Opened {
        std::shared_ptr<FileSink> sink;    // null when the file could not be opened
        std::optional<std::string> error;  // one sentence naming the file, set when sink is null
    };
    // Opens `file` for appending, creating it if needed. Never throws.
    static Opened open(const std::filesystem::path& file,
                       std::uintmax_t max_bytes = kDefaultMaxBytes);

    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    // A write or rotation failure is dropped quietly: the log has nowhere else to report it.
    void write(std::string_view line) override;

  private:
    FileSink(std::filesystem::path file, std::FILE* stream, std::uintmax_t size,
             std::uintmax_t max_bytes);
    void rotate();

    std::mutex mutex_;
    std::filesystem::path file_;
    std::FILE* stream_;
    std::uintmax_t size_;
    std::uintmax_t max_bytes_;
};

// Keeps the lines in memory so tests and the play-script runner can check them.
class MemorySink : public LogSink {
  public:
    void write(std::string_view line) override;
    std::vector<std::string> lines() const;
    // The lines from position `first` on (empty past the end): what was written since then.
    std::vector<std::string> lines_since(std::size_t first) const;
    std::size_t size() const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace vandor
