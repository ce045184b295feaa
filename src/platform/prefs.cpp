#include "platform/prefs.hpp"

#include "platform/paths.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <system_error>

namespace vandor {

namespace {

// synchronous=FULL makes each commit fsync the write-ahead log, so a written value survives a
// power cut as well as a killed process. It costs little: on the development machine (ext4 on a
// virtual disk) a durable write takes about 0.2 ms median with FULL against 0.016 ms with NORMAL,
// well under 1 ms, and the game writes only a few values per event.
constexpr const char* kSetupSql =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT NOT NULL PRIMARY KEY, value INTEGER NOT NULL);";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kSelectAllSql = "SELECT key, value FROM prefs";
// Another copy of the game holding the write lock gets this long before a write counts as failed.
constexpr int kBusyTimeoutMs = 250;

enum class Failure { NotAStore, Unwritable };

struct Attempt {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::map<std::string, int32_t, std::less<>> cache;
    std::optional<Failure> failure;
    std::string detail;
};

bool is_damage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Records why the attempt failed and releases the connection, so the file can be moved.
void fail(Attempt& attempt, Failure failure) {
    attempt.failure = failure;
    attempt.detail = sqlite3_errmsg(attempt.db);
    sqlite3_finalize(attempt.upsert);
    attempt.upsert = nullptr;
    sqlite3_close_v2(attempt.db);
    attempt.db = nullptr;
}

void fail_with_code(Attempt& attempt, int code) {
    fail(attempt, is_damage(code) ? Failure::NotAStore : Failure::Unwritable);
}

// For statements on the prefs table: a plain SQL error means the table is not shaped like ours.
void fail_unless_ours(Attempt& attempt, int code) {
    fail(attempt,
         is_damage(code) || code == SQLITE_ERROR ? Failure::NotAStore : Failure::Unwritable);
}

// Reads the schema and runs a quick integrity check; any answer but "ok" means damage.
bool passes_check(Attempt& attempt) {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(attempt.db, "PRAGMA quick_check", -1, &check, nullptr);
    bool ok = code == SQLITE_OK;
    bool saw_row = false;
    while (ok && (code = sqlite3_step(check)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        ok = text != nullptr && std::string_view(text) == "ok";
        saw_row = true;
    }
    ok = ok && saw_row && code == SQLITE_DONE;
    sqlite3_finalize(check);
    if (ok) return true;
    if (code == SQLITE_ROW || code == SQLITE_DONE) {
        fail(attempt, Failure::NotAStore);
        attempt.detail = "integrity check failed";
    } else {
        fail_with_code(attempt, code);
    }
    return false;
}

bool load_cache(Attempt& attempt) {
    sqlite3_stmt* select = nullptr;
    int code = sqlite3_prepare_v2(attempt.db, kSelectAllSql, -1, &select, nullptr);
    if (code != SQLITE_OK) {
        fail_unless_ours(attempt, code);
        return false;
    }
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const int key_bytes = sqlite3_column_bytes(select, 0);
        const sqlite3_int64 stored = sqlite3_column_int64(select, 1);
        const sqlite3_int64 clamped = std::clamp<sqlite3_int64>(
            stored, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        attempt.cache.insert_or_assign(std::string(key == nullptr ? "" : key, key_bytes),
                                       static_cast<int32_t>(clamped));
    }
    sqlite3_finalize(select);
    if (code != SQLITE_DONE) {
        fail_with_code(attempt, code);
        return false;
    }
    return true;
}

Attempt try_open(const std::filesystem::path& file) {
    Attempt attempt;
    int code = sqlite3_open_v2(file.c_str(), &attempt.db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        fail_with_code(attempt, code);
        return attempt;
    }
    sqlite3_busy_timeout(attempt.db, kBusyTimeoutMs);
    if (!passes_check(attempt)) return attempt;
    code = sqlite3_exec(attempt.db, kSetupSql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        fail_with_code(attempt, code);
        return attempt;
    }
    code = sqlite3_prepare_v3(attempt.db, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT,
                              &attempt.upsert, nullptr);
    if (code != SQLITE_OK) {
        fail_unless_ours(attempt, code);
        return attempt;
    }
    load_cache(attempt);
    return attempt;
}

std::filesystem::path with_suffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// "<file>.corrupt-YYYYMMDD-HHMMSS", with a counter when that name is taken.
std::filesystem::path corrupt_name(const std::filesystem::path& file) {
    return unused_timestamped_path(with_suffix(file, ".corrupt-"));
}

// Moves the damaged file aside with its write-ahead log, which must not be replayed into the
// fresh store. Returns the new name, or nothing with `error` set.
std::optional<std::filesystem::path> move_aside(const std::filesystem::path& file,
                                                std::error_code& error) {
    const std::filesystem::path aside = corrupt_name(file);
    std::filesystem::rename(file, aside, error);
    if (error) return std::nullopt;
    std::error_code ignored;
    if (std::filesystem::exists(with_suffix(file, "-wal"), ignored)) {
        std::filesystem::rename(with_suffix(file, "-wal"), with_suffix(aside, "-wal"), ignored);
    }
    std::filesystem::remove(with_suffix(file, "-shm"), ignored);
    return aside;
}

std::string unsaved_sentence(const std::filesystem::path& folder, std::string_view reason) {
    return "The data folder " + folder.string() + " cannot be created or written (" +
           std::string(reason) + "), so progress will not be saved this run.";
}

}  // namespace

Prefs::Opened Prefs::open(const std::filesystem::path& file, Log& log, OnDamage on_damage) {
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    auto fall_back = [&](std::string_view reason) {
        Opened opened{in_memory(), unsaved_sentence(folder, reason)};
        log.line(*opened.error);
        return opened;
    };

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return fall_back(error.message());

    Attempt attempt = try_open(file);
    if (attempt.failure == Failure::NotAStore && on_damage == OnDamage::Refuse) {
        Opened opened{in_memory(), "The saved progress " + file.string() +
                                       " is not a valid store (" + attempt.detail + ")."};
        log.line(*opened.error);
        return opened;
    }
    if (attempt.failure == Failure::NotAStore) {
        const auto aside = move_aside(file, error);
        if (!aside) return fall_back(error.message());
        log.line("The saved progress " + file.string() + " is not a valid store (" +
                 attempt.detail + "); moved it to " + aside->string() + " and started afresh.");
        attempt = try_open(file);
    }
    if (attempt.failure) return fall_back(attempt.detail);
    return {std::unique_ptr<Prefs>(
                new Prefs(file, attempt.db, attempt.upsert, std::move(attempt.cache), &log)),
            std::nullopt};
}

std::unique_ptr<Prefs> Prefs::in_memory() {
    return std::unique_ptr<Prefs>(new Prefs({}, nullptr, nullptr, {}, nullptr));
}

Prefs::Prefs(std::filesystem::path file, sqlite3* db, sqlite3_stmt* upsert, Cache cache, Log* log)
    : file_(std::move(file)), db_(db), upsert_(upsert), cache_(std::move(cache)), log_(log) {}

Prefs::~Prefs() {
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
}

int32_t Prefs::get_int(std::string_view key, int32_t fallback) const {
    const auto found = cache_.find(key);
    return found == cache_.end() ? fallback : found->second;
}

void Prefs::set_int(std::string_view key, int32_t value) {
    if (auto found = cache_.find(key); found != cache_.end()) {
        found->second = value;
    } else {
        cache_.emplace(key, value);
    }
    if (db_ == nullptr) return;

    // Outside an explicit transaction the statement commits on its own: one transaction per write.
    // A null pointer would bind SQL NULL, so an empty key is bound as "".
    sqlite3_bind_text(upsert_, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, value);
    const int code = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (code == SQLITE_DONE) {
        write_failing_ = false;
        return;
    }
    if (!write_failing_) {
        log_->line("Could not save the preference \"" + std::string(key) + "\" to " +
                   file_.string() + " (" + sqlite3_errstr(code) +
                   "); the value is kept for this run only.");
    }
    write_failing_ = true;
}

bool Prefs::has_key(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

std::vector<std::pair<std::string, int32_t>> Prefs::list() const {
    return {cache_.begin(), cache_.end()};
}

}  // namespace vandor
