#include "platform/prefs_database.hpp"

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <limits>
#include <string_view>
#include <system_error>

namespace vandor::prefs_database {

namespace {

namespace fs = std::filesystem;

// synchronous=FULL makes each commit fsync the write-ahead log, so a written value survives a
// power cut as well as a killed process.
// The locking mode comes before anything reads the file: in exclusive mode SQLite keeps the
// write-ahead log's index in the process's own memory instead of mapping a shared "-shm" file,
// which another program could truncate or lock under us (a truncated mapping is SIGBUS).
constexpr const char* kLockingSql = "PRAGMA locking_mode=EXCLUSIVE";
constexpr const char* kSetupSql =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT NOT NULL PRIMARY KEY, value INTEGER NOT NULL);";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kSelectAllSql = "SELECT key, value FROM prefs";
// Straight from the table: a damaged index must not hide or repeat rows.
constexpr const char* kSelectUnindexedSql = "SELECT key, value FROM prefs NOT INDEXED";
constexpr const char* kCountTablesSql = "SELECT count(*) FROM sqlite_schema WHERE type = 'table'";
constexpr const char* kHasOurTableSql =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'";
// Another copy of the game holding the write lock gets this long before a write counts as failed.
constexpr int kBusyTimeoutMs = 250;

// Records why the attempt failed and releases the connection, so the file can be moved.
void fail(Opened& opened, Failure failure) {
    opened.failure = failure;
    const int primary = sqlite3_errcode(opened.db) & 0xff;
    opened.in_use = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    if (opened.detail.empty()) opened.detail = sqlite3_errmsg(opened.db);
    sqlite3_close_v2(opened.db);
    opened.db = nullptr;
}

void fail_with_code(Opened& opened, int code) {
    fail(opened, is_damage(code) ? Failure::NotAStore : Failure::Unwritable);
}

// For statements on the prefs table: a plain SQL error means the table is not shaped like ours.
void fail_unless_ours(Opened& opened, int code) {
    fail(opened,
         is_damage(code) || code == SQLITE_ERROR ? Failure::NotAStore : Failure::Unwritable);
}

// Runs a quick integrity check; any answer but "ok" means damage.
bool passes_check(Opened& opened) {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(opened.db, "PRAGMA quick_check", -1, &check, nullptr);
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
        opened.detail = "integrity check failed";
        fail(opened, Failure::NotAStore);
    } else {
        fail_with_code(opened, code);
    }
    return false;
}

// Reads the rows `sql` selects into `rows`, noting in `odd_values` each value that is not a 32-bit
// integer; returns the last step's code (SQLITE_DONE when all).
int read_rows(sqlite3* db, const char* sql, Rows& rows, std::vector<std::string>& odd_values) {
    sqlite3_stmt* select = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &select, nullptr);
    if (code != SQLITE_OK) return code;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key_text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(key_text == nullptr ? "" : key_text, sqlite3_column_bytes(select, 0));
        if (sqlite3_column_type(select, 1) != SQLITE_INTEGER) {
            odd_values.push_back("\"" + key +
                                 "\" holds a value that is not a whole number, so it is left out");
            continue;
        }
        const sqlite3_int64 stored = sqlite3_column_int64(select, 1);
        const sqlite3_int64 held =
            std::clamp<sqlite3_int64>(stored, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max());
        if (held != stored)
            odd_values.push_back("\"" + key + "\" holds " + std::to_string(stored) +
                                 ", beyond a 32-bit integer, so it reads as " +
                                 std::to_string(held));
        rows.insert_or_assign(std::move(key), static_cast<std::int32_t>(held));
    }
    sqlite3_finalize(select);
    return code;
}

bool load_rows(Opened& opened) {
    const int code = read_rows(opened.db, kSelectAllSql, opened.rows, opened.odd_values);
    if (code == SQLITE_DONE) return true;
    fail_unless_ours(opened, code);
    return false;
}

// The single number `sql` counts, or nothing when the schema cannot be read.
std::optional<int> count_of(sqlite3* db, const char* sql) {
    sqlite3_stmt* count = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &count, nullptr) != SQLITE_OK) return {};
    std::optional<int> result;
    if (sqlite3_step(count) == SQLITE_ROW) result = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    return result;
}

// "file:" URI of a path, every byte outside the unreserved set percent-encoded.
std::string file_uri(const fs::path& file, std::string_view query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '.' || c == '_' || c == '-' ||
                           c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

// Reads every row through a read-only connection to `uri`.
Opened read_uri(const std::string& uri) {
    Opened opened;
    int code =
        sqlite3_open_v2(uri.c_str(), &opened.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (code != SQLITE_OK) {
        fail_with_code(opened, code);
        return opened;
    }
    sqlite3_busy_timeout(opened.db, kBusyTimeoutMs);
    if (!passes_check(opened)) return opened;
    const auto tables = count_of(opened.db, kCountTablesSql);
    if (tables == 0) {
        sqlite3_close_v2(opened.db);
        opened.db = nullptr;
        return opened;
    }
    if (load_rows(opened)) {
        sqlite3_close_v2(opened.db);
        opened.db = nullptr;
    }
    return opened;
}

fs::path with_suffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

bool has_content(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    return !error && size > 0;
}

// How to read `file` without writing: without a write-ahead log to replay, the file alone holds
// everything and is read as it is, which creates no log or shared index beside it.
std::string reading_uri(const fs::path& file) {
    return file_uri(file, has_content(with_suffix(file, "-wal")) ? "mode=ro" : "immutable=1");
}

// A write-ahead log that cannot be replayed in place (its folder is read-only and the shared
// index is missing) is read from a private copy of the store and its log.
Opened read_private_copy(const fs::path& file) {
    std::string pattern = (fs::temp_directory_path() / "vandor-prefs-XXXXXX").string();
    Opened opened;
    if (mkdtemp(pattern.data()) == nullptr) {
        opened.failure = Failure::Unwritable;
        opened.detail = "no temporary folder to read its write-ahead log in";
        return opened;
    }
    const fs::path folder = pattern;
    const fs::path copy = folder / "prefs.sqlite3";
    std::error_code error;
    fs::copy_file(file, copy, error);
    if (!error) fs::copy_file(with_suffix(file, "-wal"), with_suffix(copy, "-wal"), error);
    if (error) {
        opened.failure = Failure::Unwritable;
        opened.detail = "could not copy it to read its write-ahead log: " + error.message();
    } else {
        opened = read_uri(file_uri(copy, "mode=ro"));
    }
    fs::remove_all(folder, error);
    return opened;
}

}  // namespace

bool is_damage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Opened open_writable(const fs::path& file) {
    Opened opened;
    int code = sqlite3_open_v2(file.c_str(), &opened.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr);
    if (code != SQLITE_OK) {
        fail_with_code(opened, code);
        return opened;
    }
    sqlite3_busy_timeout(opened.db, kBusyTimeoutMs);
    code = sqlite3_exec(opened.db, kLockingSql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        fail_with_code(opened, code);
        return opened;
    }
    // SQLite falls back to reading alone when the file or its folder is write-protected.
    if (sqlite3_db_readonly(opened.db, "main") == 1) {
        opened.detail = "the file is read-only";
        fail(opened, Failure::Unwritable);
        return opened;
    }
    if (!passes_check(opened)) return opened;
    // Another program's database is not written into: it is set aside like a damaged store.
    const auto tables = count_of(opened.db, kCountTablesSql);
    if (tables > 0 && count_of(opened.db, kHasOurTableSql) == 0) {
        opened.detail = "it holds another program's tables and not the game's";
        fail(opened, Failure::NotAStore);
        return opened;
    }
    code = sqlite3_exec(opened.db, kSetupSql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        fail_with_code(opened, code);
        return opened;
    }
    // The write statement must compile against the table: a foreign "prefs" table is not ours.
    sqlite3_stmt* upsert = nullptr;
    code = sqlite3_prepare_v2(opened.db, kUpsertSql, -1, &upsert, nullptr);
    sqlite3_finalize(upsert);
    if (code != SQLITE_OK) {
        fail_unless_ours(opened, code);
        return opened;
    }
    load_rows(opened);
    return opened;
}

Opened read_only(const fs::path& file) {
    if (!has_content(file)) return {};
    const bool has_log = has_content(with_suffix(file, "-wal"));
    Opened opened = read_uri(reading_uri(file));
    // The log's shared index could neither be found nor made (a read-only folder).
    if (has_log && opened.failure == Failure::Unwritable) return read_private_copy(file);
    return opened;
}

std::optional<Rows> salvage_rows(const fs::path& file) {
    sqlite3* db = nullptr;
    std::optional<Rows> rows;
    if (sqlite3_open_v2(reading_uri(file).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        nullptr) == SQLITE_OK) {
        rows.emplace();
        std::vector<std::string> odd_values;  // a rescue keeps every row it can, as it reads
        if (read_rows(db, kSelectUnindexedSql, *rows, odd_values) != SQLITE_DONE) rows.reset();
    }
    sqlite3_close_v2(db);
    return rows;
}

bool write_rows(sqlite3* db, const Rows& rows, std::string& detail) {
    sqlite3_stmt* upsert = nullptr;
    int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) code = sqlite3_prepare_v2(db, kUpsertSql, -1, &upsert, nullptr);
    for (auto row = rows.begin(); code == SQLITE_OK && row != rows.end(); ++row) {
        // A null pointer would bind SQL NULL, so an empty key is bound as "".
        const std::string& key = row->first;
        sqlite3_bind_text(upsert, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                          SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, row->second);
        code = sqlite3_step(upsert);
        if (code == SQLITE_DONE) code = sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    if (code == SQLITE_OK) code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return true;
    detail = sqlite3_errstr(code);
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

}  // namespace vandor::prefs_database
