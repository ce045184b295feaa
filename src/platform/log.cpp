/*
 * Passes diagnostic lines to the registered sinks, which write to stderr, to a size-limited file
 * or to memory. Log calls its sinks one line at a time under its own mutex. FileSink only queues
 * on the caller's thread; its worker takes the queue as a batch, writes it with the lock released,
 * then wakes those waiting for it. MemorySink numbers its lines so that a reader can ask for what
 * came after an earlier position.
 */
#include "platform/log.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

namespace vandor {

void Log::add_sink(std::shared_ptr<LogSink> sink) {
    // Null is refused here because line and alert use each sink without a check.
    if (!sink) return;
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

// Shares the mutex with line, so once this returns the log is no longer writing to that sink. If
// the log was the last owner, the sink is destroyed here with the lock held.
void Log::remove_sink(const LogSink* sink) {
    std::lock_guard lock(mutex_);
    std::erase_if(sinks_, [sink](const auto& held) { return held.get() == sink; });
}

void Log::line(std::string_view text) {
    // Held while the sinks write, so a sink must not log through the same Log: the mutex is not
    // recursive.
    std::lock_guard lock(mutex_);
    for (const auto& sink : sinks_) sink->write(text);
}

void Log::alert(std::string_view text) {
    std::lock_guard lock(mutex_);
    bool on_stderr = false;
    for (const auto& sink : sinks_) {
        sink->write(text);
        on_stderr = on_stderr || dynamic_cast<const StderrSink*>(sink.get()) != nullptr;
    }
    // Also covers a log with no sinks.
    if (!on_stderr) StderrSink().write(text);
}

void StderrSink::write(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

namespace {

// "2024-05-01 18:03:12.345 " in local time.
std::string timestamp_prefix() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    // The date and time take 19 characters and the milliseconds with dot and space 5 more, which
    // fits with the terminator.
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(text + length, sizeof text - length, ".%03d ", static_cast<int>(millis));
    return text;
}

}  // namespace

FileSink::Opened FileSink::open(const std::filesystem::path& file, std::uintmax_t max_bytes) {
    std::FILE* stream = std::fopen(file.c_str(), "a");
    if (stream == nullptr) {
        return {nullptr, "Cannot open the log file " + file.string() + " for writing (" +
                             std::strerror(errno) + ")."};
    }
    std::error_code error;
    // What an earlier run left in the file counts towards the limit.
    std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) size = 0;
    return {std::shared_ptr<FileSink>(new FileSink(file, stream, size, max_bytes)), std::nullopt};
}

FileSink::FileSink(std::filesystem::path file, std::FILE* stream, std::uintmax_t size,
                   std::uintmax_t max_bytes)
    : file_(std::move(file)), stream_(stream), size_(size), max_bytes_(max_bytes), thread_([this] {
          // thread_ is the last member declared, so the mutex, the queue and the counters exist
          // before run starts using them.
          run();
      }) {}

FileSink::~FileSink() {
    {
        // stop_ is set under the lock so the worker cannot miss it between testing its condition
        // and going to sleep. The join must precede fclose, as the worker still writes the
        // remaining lines.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    work_.notify_one();
    thread_.join();
    if (stream_ != nullptr) std::fclose(stream_);
}

void FileSink::write(std::string_view line) {
    std::string stamped = timestamp_prefix();
    stamped += line;
    stamped += '\n';
    {
        std::lock_guard lock(mutex_);
        // Counted before the size test, so the total that wait_written compares includes dropped
        // lines.
        ++queued_count_;
        if (queued_bytes_ + stamped.size() > kMaxQueuedBytes) {
            ++dropped_;
            return;
        }
        queued_bytes_ += stamped.size();
        queue_.push_back(std::move(stamped));
    }
    work_.notify_one();
}

void FileSink::wait_written() {
    std::unique_lock lock(mutex_);
    // The target is fixed at the call, so lines that other threads add later do not prolong the
    // wait.
    const std::uint64_t target = queued_count_;
    written_.wait(lock, [&] { return written_count_ >= target; });
}

void FileSink::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return stop_ || !queue_.empty() || dropped_ > 0; });
        // Reached with nothing pending only after stop_ was set, so lines queued before the stop
        // are handled first.
        if (queue_.empty() && dropped_ == 0) return;
        const std::vector<std::string> batch = std::move(queue_);
        queue_.clear();
        queued_bytes_ = 0;
        const std::size_t dropped = std::exchange(dropped_, 0);
        // Noted with the batch under one lock; lines queued during the disk writes belong to the
        // next round.
        const std::uint64_t taken = queued_count_;
        lock.unlock();
        for (const std::string& stamped : batch) append(stamped);
        if (dropped > 0)
            append(timestamp_prefix() + std::to_string(dropped) +
                   " log lines were dropped while the disk did not keep up\n");
        // Flushed per batch so that the lines before a crash are in the file.
        if (stream_ != nullptr) std::fflush(stream_);
        lock.lock();
        // Updated after the flush, so a waiter wakes once its lines have been handed to the file.
        written_count_ = taken;
        written_.notify_all();
    }
}

void FileSink::append(const std::string& stamped_line) {
    // The stream is null when rotate could not reopen the file; later lines are then discarded.
    if (stream_ == nullptr) return;
    std::fwrite(stamped_line.data(), 1, stamped_line.size(), stream_);
    size_ += stamped_line.size();
    // Tested after the write, so a file may pass the limit by one line: at 90 of 100 bytes, a
    // 20-byte line still goes in, and the file is then rotated at 110.
    if (size_ > max_bytes_) rotate();
}

void FileSink::rotate() {
    std::fclose(stream_);
    std::filesystem::path previous = file_;
    previous += ".1";
    std::error_code error;
    std::filesystem::rename(file_, previous, error);
    // If the rename failed, truncating still keeps the file within its limit.
    stream_ = std::fopen(file_.c_str(), "w");
    size_ = 0;
}

void MemorySink::write(std::string_view line) {
    std::lock_guard lock(mutex_);
    // A single line larger than the whole budget keeps only its start.
    lines_.emplace_back(line.substr(0, max_bytes_));
    bytes_ += cost(lines_.back());
    // The newest line stays even if its cost alone exceeds the budget. Raising first_ for each
    // line removed keeps earlier positions valid.
    while (bytes_ > max_bytes_ && lines_.size() > 1) {
        bytes_ -= cost(lines_.front());
        lines_.pop_front();
        ++first_;
    }
}

std::vector<std::string> MemorySink::lines() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

std::vector<std::string> MemorySink::lines_since(std::size_t first) const {
    std::lock_guard lock(mutex_);
    // With first_ at 10 and five lines kept, position 12 skips two, position 7 returns all five
    // and position 15 returns none.
    const std::size_t skip = first > first_ ? first - first_ : 0;
    if (skip >= lines_.size()) return {};
    return {lines_.begin() + static_cast<std::ptrdiff_t>(skip), lines_.end()};
}

std::size_t MemorySink::size() const {
    std::lock_guard lock(mutex_);
    return first_ + lines_.size();
}

// Numbering restarts at 0, so positions taken before a clear no longer apply.
void MemorySink::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    first_ = 0;
    bytes_ = 0;
}

}  // namespace vandor
