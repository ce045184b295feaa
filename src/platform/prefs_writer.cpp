#include "platform/prefs_writer.hpp"

#include <sqlite3.h>

#include "platform/log.hpp"

namespace vandor {

namespace {

// "Coins", or "Coins" and 3 more: the keys of a failed batch, briefly.
std::string keys_text(const prefs_database::Rows& rows) {
    std::string text = "\"" + rows.begin()->first + "\"";
    if (rows.size() > 1) text += " and " + std::to_string(rows.size() - 1) + " more";
    return text;
}

}  // namespace

PrefsWriter::PrefsWriter(sqlite3* db, std::filesystem::path file, Log& log)
    : db_(db), file_(std::move(file)), log_(log), thread_([this] { run(); }) {}

PrefsWriter::~PrefsWriter() {
    flush();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    work_.notify_one();
    thread_.join();
    sqlite3_close_v2(db_);
}

void PrefsWriter::write(std::string_view key, std::int32_t value) {
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(key, value);
        ++requested_;
    }
    work_.notify_one();
}

bool PrefsWriter::flush() {
    std::unique_lock lock(mutex_);
    if (!all_saved_ && queue_.empty()) {
        retry_ = true;
        ++requested_;
        work_.notify_one();
    }
    const std::uint64_t target = requested_;
    done_.wait(lock, [&] { return finished_ >= target; });
    return all_saved_;
}

void PrefsWriter::run() {
    prefs_database::Rows unsaved;  // this thread's: the values that still have to reach the disk
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return stop_ || retry_ || !queue_.empty(); });
        if (queue_.empty() && !retry_) return;
        const auto batch = std::move(queue_);
        queue_.clear();
        retry_ = false;
        const std::uint64_t taken = requested_;
        lock.unlock();
        // Within one transaction only each key's last value matters.
        for (const auto& [key, value] : batch) unsaved.insert_or_assign(key, value);
        commit(unsaved);
        lock.lock();
        all_saved_ = unsaved.empty();
        finished_ = taken;
        done_.notify_all();
    }
}

void PrefsWriter::commit(prefs_database::Rows& unsaved) {
    std::string detail;
    if (prefs_database::write_rows(db_, unsaved, detail)) {
        unsaved.clear();
        return;
    }
    // Logged once per run of failures: a full disk must not flood the log.
    if (all_saved_) {
        log_.line("Could not save the preference " + keys_text(unsaved) + " to " + file_.string() +
                  " (" + detail +
                  "); the value is kept for this run and tried again with the next save.");
    }
    ever_failed_ = true;
}

}  // namespace vandor
