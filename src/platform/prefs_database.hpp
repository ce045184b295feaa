#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

// The SQLite side of the preference store: opening a store file for writing, reading one without
// changing it, and rescuing the rows of a damaged one. Only bound parameters reach SQL.
namespace vandor::prefs_database {

using Rows = std::map<std::string, std::int32_t, std::less<>>;

enum class Failure {
    NotAStore,   // damaged, or not shaped like our store
    Unwritable,  // readable perhaps, but it cannot be opened for writing (read-only, disk full)
};

struct Opened {
    sqlite3* db = nullptr;  // set on success; the caller closes it
    Rows rows;
    std::optional<Failure> failure;
    std::string detail;  // SQLite's words for the failure
    // The failure was another connection holding the file's lock: the game, while it runs.
    bool in_use = false;
    // One phrase per stored value that could not be read as it is, naming its key: a number
    // beyond 32 bits (held to the nearest end) or a value that is not a whole number (left out,
    // so the game's default stands).
    std::vector<std::string> odd_values;
};

// Opens `file` for writing, creating it: WAL journal in exclusive locking mode (one process owns
// the store, so no shared-memory index is mapped), synchronous=FULL, the prefs table, after a
// quick integrity check. A database holding tables of another program and not ours is NotAStore.
// Returns the connection and every stored row.
Opened open_writable(const std::filesystem::path& file);

// Reads every row of `file` without writing anything: no journal mode change, no table added, no
// file created. A missing or empty file reads as no rows; a database without our table is
// NotAStore unless it holds no tables at all. `db` is never set.
Opened read_only(const std::filesystem::path& file);

// The rows of a damaged store read straight from its table, without its index. Nothing when the
// table cannot be read to the end.
std::optional<Rows> salvage_rows(const std::filesystem::path& file);

// Writes `rows` in one transaction; false with `detail` set when it did not commit.
bool write_rows(sqlite3* db, const Rows& rows, std::string& detail);

// True for SQLite result codes that mean the file is damaged or not a database.
bool is_damage(int code);

}  // namespace vandor::prefs_database
