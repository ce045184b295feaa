/*
 * Hands preference values from the threads that call write() to one worker thread through queue_,
 * which mutex_ guards. run() takes the whole queue, merges it into its own unsaved rows and
 * commits them with the lock released, so callers can go on queueing. requested_ and finished_ let
 * flush() wait for the work asked for before it. The worker alone uses the connection until the
 * destructor has joined it.
 */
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

// thread_ is declared last in the class, so run() starts only once the other members are set.
PrefsWriter::PrefsWriter(sqlite3* db, std::filesystem::path file, Log& log)
    : db_(db),
      file_(std::move(file)),
      log_(log),
      all_saved_(db != nullptr),
      failure_runs_(db != nullptr ? 0 : 1),
      thread_([this] { run(); }) {}

PrefsWriter::~PrefsWriter() {
    // Flushing first gives a failed batch one more try before the worker is told to stop.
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
        if (auto queued = queue_.find(key); queued != queue_.end()) {
            queued->second = value;
        } else {
            queue_.emplace(key, value);
        }
        ++requested_;
    }
    work_.notify_one();
}

bool PrefsWriter::flush() {
    std::unique_lock lock(mutex_);
    // A failed batch sits in run(), not in queue_, so without retry_ nothing would wake the worker
    // to try it again.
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
        // If requested_ is 5 here and two writes follow during the commit, finished_ becomes 5 and
        // a flush waiting for 7 stays until the next batch.
        const std::uint64_t taken = requested_;
        lock.unlock();
        for (const auto& [key, value] : batch) unsaved.insert_or_assign(key, value);
        commit(unsaved);
        lock.lock();
        all_saved_ = unsaved.empty();
        finished_ = taken;
        done_.notify_all();
    }
}

bool PrefsWriter::connect(std::string& detail) {
    if (db_ != nullptr) return true;
    prefs_database::Opened opened = prefs_database::open_writable(file_);
    if (opened.failure) {
        detail = opened.detail;
        return false;
    }
    db_ = opened.db;
    return true;
}

void PrefsWriter::commit(prefs_database::Rows& unsaved) {
    std::string detail;
    if (connect(detail) && prefs_database::write_rows(db_, unsaved, detail)) {
        // Only run(), on this same thread, changes all_saved_, so it is read here without the
        // lock.
        if (!all_saved_) log_.line("The preferences are saved to " + file_.string() + " again.");
        unsaved.clear();
        return;
    }
    // Reported once per run of failures: a full disk must not flood the log.
    if (all_saved_) {
        log_.alert("Could not save the preference " + keys_text(unsaved) + " to " + file_.string() +
                   " (" + detail + "); the value is kept and tried again with the next save.");
        ++failure_runs_;
    }
}

}  // namespace vandor
