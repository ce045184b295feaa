#include "platform/log.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

namespace vandor {

void Log::add_sink(std::shared_ptr<LogSink> sink) {
    if (!sink) return;
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

void Log::remove_sink(const LogSink* sink) {
    std::lock_guard lock(mutex_);
    std::erase_if(sinks_, [sink](const auto& held) { return held.get() == sink; });
}

void Log::line(std::string_view text) {
    std::lock_guard lock(mutex_);
    for (const auto& sink : sinks_) sink->write(text);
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
    std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) size = 0;
    return {std::shared_ptr<FileSink>(new FileSink(file, stream, size, max_bytes)), std::nullopt};
}

FileSink::FileSink(std::filesystem::path file, std::FILE* stream, std::uintmax_t size,
                   std::uintmax_t max_bytes)
    : file_(std::move(file)), stream_(stream), size_(size), max_bytes_(max_bytes) {}

FileSink::~FileSink() {
    if (stream_ != nullptr) std::fclose(stream_);
}

void FileSink::write(std::string_view line) {
    std::lock_guard lock(mutex_);
    if (stream_ == nullptr) return;
    const std::string prefix = timestamp_prefix();
    std::fwrite(prefix.data(), 1, prefix.size(), stream_);
    std::fwrite(line.data(), 1, line.size(), stream_);
    std::fputc('\n', stream_);
    // Flushed per line so that the lines before a crash are in the file.
    std::fflush(stream_);
    size_ += prefix.size() + line.size() + 1;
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
    const std::size_t skip = first > first_ ? first - first_ : 0;
    if (skip >= lines_.size()) return {};
    return {lines_.begin() + static_cast<std::ptrdiff_t>(skip), lines_.end()};
}

std::size_t MemorySink::size() const {
    std::lock_guard lock(mutex_);
    return first_ + lines_.size();
}

void MemorySink::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    first_ = 0;
    bytes_ = 0;
}

}  // namespace vandor
