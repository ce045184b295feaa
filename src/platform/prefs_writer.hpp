#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/prefs_database.hpp"

struct sqlite3;

namespace vandor {

class Log;

// Commits the store's writes on a thread of its own, so no frame waits for the disk. Writes are
// committed in the order they were made; what has queued up while a commit ran goes into the next
// transaction, so the file always holds the values as of some moment of the run, never a mix.
// A batch that fails is kept and tried again with the next write and at every flush.
class PrefsWriter {
  public:
    // Takes over `db`, an open store connection, or opens `file` itself with the first batch that
    // it can be written with when `db` is null (the file could be read but not written at start).
    // `log` must outlive the writer.
    PrefsWriter(sqlite3* db, std::filesystem::path file, Log& log);
    // Waits for the queue, then closes the connection.
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    void write(std::string_view key, std::int32_t value);
    // Waits until every write made before the call is committed or has failed; true when nothing
    // written so far is missing from the disk.
    bool flush();
    // How many times saving has gone from working to failing this run; a writer that starts
    // without a connection starts failing.
    std::uint64_t failure_runs() const { return failure_runs_.load(); }

  private:
    void run();
    void commit(prefs_database::Rows& unsaved);
    // Opens the store file when there is no connection yet; false with `detail` set on failure.
    bool connect(std::string& detail);

    sqlite3* db_;
    std::filesystem::path file_;
    Log& log_;

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    // Each key's last value since the thread took the previous batch: a disk that stalls for long
    // holds one entry per key, however many writes the game makes meanwhile.
    prefs_database::Rows queue_;
    std::uint64_t requested_ = 0;  // writes and retries asked for
    std::uint64_t finished_ = 0;   // of those, the ones the thread has dealt with
    bool all_saved_;               // the last commit succeeded
    bool retry_ = false;
    bool stop_ = false;
    std::atomic<std::uint64_t> failure_runs_;
    std::thread thread_;
};

}  // namespace vandor
