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

namespace vandor {

class PrefsWriter;

// The saved progress: 32-bit integers by string key, kept in an SQLite file. Reads and writes are
// served from memory at once; a writer thread commits each write, in order, within a frame, so a
// killed process loses at most the last few milliseconds of writes and never tears a value.
// Used from the frame thread only.
class Prefs {
  public:
    static constexpr const char* kUnsavedNotice = "Progress cannot be saved this run";
    // Longest key the store takes from a person (`vandor prefs set`), in bytes.
    static constexpr std::size_t kMaxKeyBytes = 128;

    struct Opened {
        std::unique_ptr<Prefs> store;      // never null
        std::optional<std::string> error;  // set when the store cannot be written as it opens
        // One sentence, naming the file and the key, per stored value that was not a 32-bit
        // integer: a number beyond 32 bits reads as the nearest end, any other value as unset.
        std::vector<std::string> odd_values;
        // The store could not be written as another connection holds its lock: a running game.
        bool in_use = false;
    };
    // Opens `file`, creating it and its folder. A file that is not a valid store is moved aside as
    // "<name>.corrupt-YYYYMMDD-HHMMSS" and a fresh store is started, holding every row that could
    // still be read from the old one's table; so is another program's database. A store that can
    // be read but not written (read-only folder, full disk) is read, and its writes are kept and
    // tried again until the file can be written; one that cannot be read either, or whose folder
    // cannot be created, is kept in memory for the run. Each sets `error`, a sentence naming the
    // file or folder. Every such step is logged. `log` must outlive the store.
    // With OnDamage::Refuse a damaged file is left alone and reported as the error instead.
    enum class OnDamage { MoveAside, Refuse };
    static Opened open(const std::filesystem::path& file, Log& log,
                       OnDamage on_damage = OnDamage::MoveAside);
    // Reads `file` for a tool that must change nothing: no file or folder created, no journal
    // mode switched, no table added. A damaged or foreign file is the error. The store never
    // saves.
    static Opened open_for_reading(const std::filesystem::path& file);
    // A store that keeps nothing after the process ends.
    static std::unique_ptr<Prefs> in_memory();

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // The stored value, or `fallback` when the key was never written.
    int32_t get_int(std::string_view key, int32_t fallback = 0) const;
    // Stores the value; it reaches the disk within a frame on a persistent store. A failed write
    // is reported once per run of failures (log, stderr and the unsaved notice), kept and tried
    // again with later writes and at every flush until writing works.
    void set_int(std::string_view key, int32_t value);
    bool has_key(std::string_view key) const;
    // Every key and value, sorted by key.
    std::vector<std::pair<std::string, int32_t>> list() const;
    // Waits until every write so far has been committed or has failed; true when all of them are
    // on disk. Always true for an in-memory store, false for one that cannot save.
    bool flush();
    // True when writes go to the file.
    bool persistent() const { return writer_ != nullptr; }
    // The store file; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }
    // kUnsavedNotice when progress cannot be saved (the store could not be opened for writing, or
    // a write failed), once for each run of failures; nothing otherwise. For the screen.
    std::optional<std::string> take_unsaved_notice();

    // A key a person may give: 1 to kMaxKeyBytes bytes, no control characters (line breaks
    // included). UTF-8 beyond ASCII is taken as it is.
    static bool is_valid_key(std::string_view key);

  private:
    using Cache = std::map<std::string, int32_t, std::less<>>;
    enum class Saving { Yes, No, NotExpected };
    Prefs(std::filesystem::path file, std::unique_ptr<PrefsWriter> writer, Cache cache,
          Saving saving);

    std::filesystem::path file_;
    std::unique_ptr<PrefsWriter> writer_;
    Cache cache_;
    Saving saving_;
    std::uint64_t failures_noticed_ = 0;  // runs of failed writes the screen has been told of
};

}  // namespace vandor
