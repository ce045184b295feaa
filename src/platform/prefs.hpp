#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace vandor {

// The saved progress: 32-bit integers by string key, kept in an SQLite file. Reads come from a
// cache loaded at open; every write is committed to disk before set_int returns.
class Prefs {
  public:
    struct Opened {
        std::unique_ptr<Prefs> store;      // never null
        std::optional<std::string> error;  // set when the store had to fall back to memory
    };
    // Opens `file`, creating it and its folder. A file that is not a valid store is moved aside as
    // "<name>.corrupt-YYYYMMDD-HHMMSS" (logged) and a fresh store is started. When the folder
    // cannot be created or written, returns an in-memory store and a sentence naming the folder
    // (also logged). `log` must outlive the store.
    // With OnDamage::Refuse a damaged file is left alone and reported as the error instead
    // (for tools that inspect a store and must not change it).
    enum class OnDamage { MoveAside, Refuse };
    static Opened open(const std::filesystem::path& file, Log& log,
                       OnDamage on_damage = OnDamage::MoveAside);
    // A store that keeps nothing after the process ends.
    static std::unique_ptr<Prefs> in_memory();

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // The stored value, or `fallback` when the key was never written.
    int32_t get_int(std::string_view key, int32_t fallback = 0) const;
    // Stores the value; on a persistent store it is on disk when this returns. A failed write is
    // logged once per run of failures and the value stays readable for this run.
    void set_int(std::string_view key, int32_t value);
    bool has_key(std::string_view key) const;
    // Every key and value, sorted by key.
    std::vector<std::pair<std::string, int32_t>> list() const;
    // False for an in-memory store.
    bool persistent() const { return db_ != nullptr; }
    // The store file; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }

  private:
    using Cache = std::map<std::string, int32_t, std::less<>>;
    Prefs(std::filesystem::path file, sqlite3* db, sqlite3_stmt* upsert, Cache cache, Log* log);

    std::filesystem::path file_;
    sqlite3* db_;
    sqlite3_stmt* upsert_;
    Cache cache_;
    Log* log_;
    bool write_failing_ = false;
};

}  // namespace vandor
