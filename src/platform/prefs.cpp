/*
 * Serves saved integers from an in-memory map and passes each write on to a writer when there is
 * one. Opening decides which kind of store results: one with a writer on an open database, one
 * whose writer still lacks a database, or one with no writer at all. That choice is recorded in
 * saving_, which flush and the unsaved notice read to tell a store that cannot save from one that
 * was never meant to.
 */
#include "platform/prefs.hpp"

#include <system_error>

#include "platform/paths.hpp"
#include "platform/prefs_database.hpp"
#include "platform/prefs_writer.hpp"

namespace vandor {

namespace {

namespace fs = std::filesystem;
using prefs_database::Failure;

// Appends to the file name itself: "a.db" with "-wal" gives "a.db-wal", where operator/ would have
// made "-wal" an entry in a folder.
fs::path with_suffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Moves the damaged file aside as "<file>.corrupt-YYYYMMDD-HHMMSS" with its write-ahead log,
// which must not be replayed into the fresh store. Returns the new name, or nothing with `error`.
std::optional<fs::path> move_aside(const fs::path& file, std::error_code& error) {
    const fs::path aside = unused_timestamped_path(with_suffix(file, ".corrupt-"));
    fs::rename(file, aside, error);
    if (error) return std::nullopt;
    // From here on the store itself has moved, so trouble with its side files goes into a separate
    // code and the caller still sees success.
    std::error_code ignored;
    // SQLite finds a log by its database's name, so the log is renamed to match and stays usable
    // with the damaged file.
    if (fs::exists(with_suffix(file, "-wal"), ignored))
        fs::rename(with_suffix(file, "-wal"), with_suffix(aside, "-wal"), ignored);
    // The shared-memory file is only an index that SQLite rebuilds from the log, so it need not be
    // kept.
    fs::remove(with_suffix(file, "-shm"), ignored);
    return aside;
}

std::string not_a_store(const fs::path& file, std::string_view detail) {
    return "The saved progress " + file.string() + " is not a valid store (" + std::string(detail) +
           ")";
}

std::vector<std::string> odd_value_sentences(const fs::path& file,
                                             const std::vector<std::string>& phrases) {
    std::vector<std::string> sentences;
    for (const std::string& phrase : phrases)
        sentences.push_back("The saved progress " + file.string() + ": " + phrase + ".");
    return sentences;
}

}  // namespace

Prefs::Opened Prefs::open(const fs::path& file, Log& log, OnDamage on_damage) {
    // A bare file name has an empty parent path; the current folder stands in for it.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // Play goes on without saving; the rows are whatever could be read.
    auto unsaved = [&](prefs_database::Rows rows, std::string sentence) {
        log.line(sentence);
        return Opened{std::unique_ptr<Prefs>(new Prefs(file, nullptr, std::move(rows), Saving::No)),
                      std::move(sentence),
                      {}};
    };
    std::vector<std::string> odd_values;
    auto note_odd_values = [&](const std::vector<std::string>& phrases) {
        odd_values = odd_value_sentences(file, phrases);
        for (const std::string& sentence : odd_values) log.line(sentence);
    };
    // A store that was read is written once it can be: what this run saves is kept until then. One
    // that could not be read is never written, as that could replace progress it did not see.
    auto read_instead = [&](std::string_view reason) {
        prefs_database::Opened read = prefs_database::read_only(file);
        if (read.failure)
            return unsaved({}, "The saved progress " + file.string() + " cannot be written (" +
                                   std::string(reason) + ") nor read (" + read.detail +
                                   "), so progress will not be saved this run.");
        note_odd_values(read.odd_values);
        std::string sentence = "The saved progress " + file.string() + " cannot be written (" +
                               std::string(reason) +
                               "); it was read, and what is saved is kept and tried again until "
                               "the file can be written.";
        log.line(sentence);
        // The writer starts with no database but knows the path. Saving::Yes goes with it, so
        // flush reports the writer's result rather than a fixed answer.
        auto writer = std::make_unique<PrefsWriter>(nullptr, file, log);
        return Opened{std::unique_ptr<Prefs>(
                          new Prefs(file, std::move(writer), std::move(read.rows), Saving::Yes)),
                      std::move(sentence), std::move(odd_values)};
    };

    std::error_code error;
    fs::create_directories(folder, error);
    // The error counts only if the folder is not there after all.
    if (error && !fs::is_directory(folder))
        return unsaved({}, "The data folder " + folder.string() + " cannot be created (" +
                               error.message() + "), so progress will not be saved this run.");

    prefs_database::Opened opened = prefs_database::open_writable(file);
    // Returns before anything is moved or salvaged. The caller gets an empty in-memory store,
    // whose flush succeeds and which raises no unsaved notice.
    if (opened.failure == Failure::NotAStore && on_damage == OnDamage::Refuse) {
        const std::string sentence = not_a_store(file, opened.detail) + ".";
        log.line(sentence);
        return {in_memory(), sentence, {}};
    }
    if (opened.failure == Failure::NotAStore) {
        const std::string damage = not_a_store(file, opened.detail);
        // Rows read before the move: the fresh store starts with them.
        std::optional<prefs_database::Rows> rescued = prefs_database::salvage_rows(file);
        const auto aside = move_aside(file, error);
        if (!aside)
            return unsaved(rescued.value_or(prefs_database::Rows{}),
                           damage + " and cannot be moved aside (" + error.message() +
                               "), so progress will not be saved this run.");
        opened = prefs_database::open_writable(file);
        std::string detail;
        if (!opened.failure && rescued && !rescued->empty() &&
            !prefs_database::write_rows(opened.db, *rescued, detail))
            rescued.reset();
        if (!opened.failure && rescued && !rescued->empty()) {
            log.line(damage + "; moved it to " + aside->string() + " and saved its " +
                     std::to_string(rescued->size()) + " readable values in a fresh store.");
            // These rows replace what the reopened file gave, so the cache starts with the rescued
            // values.
            opened.rows = std::move(*rescued);
        } else {
            log.line(damage + "; moved it to " + aside->string() + " and started afresh.");
        }
    }
    // Reached both when the first open failed for a reason other than damage and when the fresh
    // store could not be opened after the move.
    if (opened.failure) {
        Opened instead = read_instead(opened.detail);
        // read_instead builds a new result with in_use false, so the flag of the failed open is
        // carried over.
        instead.in_use = opened.in_use;
        return instead;
    }
    note_odd_values(opened.odd_values);
    auto writer = std::make_unique<PrefsWriter>(opened.db, file, log);
    return {std::unique_ptr<Prefs>(
                new Prefs(file, std::move(writer), std::move(opened.rows), Saving::Yes)),
            std::nullopt, std::move(odd_values)};
}

// Takes no log, so problems reach the caller only through the result. Without a writer, set_int on
// this store changes memory alone.
Prefs::Opened Prefs::open_for_reading(const fs::path& file) {
    prefs_database::Opened read = prefs_database::read_only(file);
    if (read.failure) {
        return {in_memory(),
                read.failure == Failure::NotAStore ? not_a_store(file, read.detail) + "."
                                                   : "The saved progress " + file.string() +
                                                         " cannot be read (" + read.detail + ").",
                {}};
    }
    return {
        std::unique_ptr<Prefs>(new Prefs(file, nullptr, std::move(read.rows), Saving::NotExpected)),
        std::nullopt, odd_value_sentences(file, read.odd_values)};
}

std::unique_ptr<Prefs> Prefs::in_memory() {
    return std::unique_ptr<Prefs>(new Prefs({}, nullptr, {}, Saving::NotExpected));
}

Prefs::Prefs(fs::path file, std::unique_ptr<PrefsWriter> writer, Cache cache, Saving saving)
    : file_(std::move(file)),
      writer_(std::move(writer)),
      cache_(std::move(cache)),
      saving_(saving) {}

// Defined here because the header only declares PrefsWriter, and unique_ptr needs the complete
// type to delete it.
Prefs::~Prefs() = default;

int32_t Prefs::get_int(std::string_view key, int32_t fallback) const {
    const auto found = cache_.find(key);
    return found == cache_.end() ? fallback : found->second;
}

void Prefs::set_int(std::string_view key, int32_t value) {
    // The map's std::less<> lets find take the string_view directly, so a std::string is built
    // only for a new key.
    if (auto found = cache_.find(key); found != cache_.end()) {
        found->second = value;
    } else {
        cache_.emplace(key, value);
    }
    // The cache is already updated, so a read sees the value however the write fares. An unchanged
    // value is passed on too.
    if (writer_) writer_->write(key, value);
}

bool Prefs::has_key(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

std::vector<std::pair<std::string, int32_t>> Prefs::list() const {
    return {cache_.begin(), cache_.end()};
}

bool Prefs::flush() {
    switch (saving_) {
        case Saving::Yes:
            // No null check is needed: both places that pass Saving::Yes also pass a writer.
            return writer_->flush();
        case Saving::No:
            return false;
        case Saving::NotExpected:
            break;
    }
    return true;
}

std::optional<std::string> Prefs::take_unsaved_notice() {
    // A store that cannot save counts as one lasting failure: the first call finds 1 > 0 and
    // returns the notice, later calls find 1 <= 1 and return nothing. With a writer the count can
    // grow; if it goes from 0 to 3 between two calls, a single notice covers all three runs.
    const std::uint64_t failures =
        saving_ == Saving::No ? 1 : (writer_ ? writer_->failure_runs() : 0);
    if (failures <= failures_noticed_) return std::nullopt;
    failures_noticed_ = failures;
    return kUnsavedNotice;
}

bool Prefs::is_valid_key(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyBytes) return false;
    // The bytes must be unsigned: where char is signed, UTF-8 bytes such as 0xC3 would be
    // negative, fall below 0x20 and be refused.
    for (const unsigned char c : key) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

}  // namespace vandor
