/*
 * Tests the settings store against real files, damaged ones and disks that are full or read-only.
 * Values set are readable from memory at once and reach an SQLite file through a writer; flush
 * waits for the outcome and tells whether all was saved, and closing the store saves what is left.
 * Most tests therefore write in an inner scope or a child process and then open the same path
 * again to see what lasted. The log's memory sink is compared line by line, since staying quiet
 * when all is well and speaking once on trouble are part of what is checked.
 */
#include "platform/prefs.hpp"

#include "private_tmpfs.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace vandor {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, int32_t>>;

// Gives each test a new folder, so leftovers such as moved-aside files or write-ahead logs can't
// leak from one test to the next.
class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "prefs-XXXXXX").string();
        // mkdtemp replaces the X's inside the buffer it is given, so the pattern has to be a
        // writable string; it holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        file_ = folder_ / "prefs.sqlite3";
        log_.add_sink(memory_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // For openings that must succeed and be backed by the file. The error is dereferenced just
    // when the check fails, which is when there is one.
    std::unique_ptr<Prefs> open_ok() {
        Prefs::Opened opened = Prefs::open(file_, log_);
        EXPECT_FALSE(opened.error) << *opened.error;
        EXPECT_TRUE(opened.store->persistent());
        // Ownership passes to the caller, and destroying the returned pointer closes the store.
        return std::move(opened.store);
    }

    fs::path folder_;
    fs::path file_;
    Log log_;
    std::shared_ptr<MemorySink> memory_ = std::make_shared<MemorySink>();
};

TEST_F(PrefsTest, WrittenValuesReadBackAndSurviveReopen) {
    {
        auto prefs = open_ok();
        EXPECT_EQ(prefs->file(), file_);
        EXPECT_FALSE(prefs->has_key("Coins"));
        EXPECT_EQ(prefs->get_int("Coins"), 0);
        EXPECT_EQ(prefs->get_int("Coins", 7), 7);

        prefs->set_int("Coins", 250);
        prefs->set_int("Tank1", 0);
        prefs->set_int("Coins", 300);
        prefs->set_int("Min", std::numeric_limits<int32_t>::min());
        prefs->set_int("Max", std::numeric_limits<int32_t>::max());
        EXPECT_TRUE(prefs->has_key("Tank1"));
        // A stored zero is a value like any other: the fallback of 5 must not replace it.
        EXPECT_EQ(prefs->get_int("Tank1", 5), 0);
        EXPECT_EQ(prefs->get_int("Coins", 7), 300);
    }
    auto reopened = open_ok();
    // The list comes back sorted by key, not in the order of writing, and Coins appears once with
    // its last value.
    const Entries expected{{"Coins", 300},
                           {"Max", std::numeric_limits<int32_t>::max()},
                           {"Min", std::numeric_limits<int32_t>::min()},
                           {"Tank1", 0}};
    EXPECT_EQ(reopened->list(), expected);
    // Ordinary opening, writing and closing must log nothing.
    EXPECT_TRUE(memory_->lines().empty());
}

TEST_F(PrefsTest, KeysWithSqlCharactersAreStoredLiterally) {
    // Quotes and a closing bracket would break a statement pasted together from text, and % and _
    // are wildcards in LIKE. The store takes the empty key too, though is_valid_key refuses it.
    const std::vector<std::string> keys{
        "it's", "\"quoted\"", "a'); DROP TABLE prefs; --", "100%_", "", "with space", "Ünïcödé"};
    {
        auto prefs = open_ok();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Values start at 1, so neither a missing key's 0 nor the fallback of -1 can pass for
            // a stored one.
            prefs->set_int(keys[i], static_cast<int32_t>(i) + 1);
        }
    }
    auto reopened = open_ok();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(reopened->get_int(keys[i], -1), static_cast<int32_t>(i) + 1) << keys[i];
    }
    EXPECT_EQ(reopened->list().size(), keys.size());
    EXPECT_FALSE(reopened->has_key("it"));
}

std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string random_bytes(std::size_t count) {
    // The fixed seed gives the same bytes on every run, so a damaged file fails in the same way
    // each time.
    std::mt19937 random(1234);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

std::vector<fs::path> files_starting_with(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    return found;
}

// A damaged file is moved aside; the fresh store keeps every row its table still gives up.
TEST_F(PrefsTest, DamagedFileIsMovedAsideAndPlayGoesOnWithWhatCouldBeRead) {
    // A store big enough to span many pages, cut in half.
    auto truncated_store = [&] {
        {
            auto prefs = open_ok();
            for (int i = 0; i < 2000; ++i)
                prefs->set_int("a-long-key-number-" + std::to_string(i), i);
        }
        const std::string whole = read_bytes(file_);
        fs::remove(file_);
        return whole.substr(0, whole.size() / 2);
    };
    // A store whose key index is overwritten with garbage while its table still reads.
    Entries indexed;
    // Numbering from 1000 keeps all keys the same length, so sorting them as text gives the order
    // they are built in, which is the order list() returns.
    for (int i = 0; i < 300; ++i) indexed.emplace_back("key-" + std::to_string(1000 + i), i * 3);
    auto damaged_index = [&] {
        {
            auto prefs = open_ok();
            for (const auto& [key, value] : indexed) prefs->set_int(key, value);
        }
        sqlite3* db = nullptr;
        sqlite3_open(file_.c_str(), &db);
        sqlite3_stmt* query = nullptr;
        // SQLite makes this index itself for the table's unique key. Its root page and the page
        // size tell which bytes of the file to spoil.
        sqlite3_prepare_v2(db,
                           "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM "
                           "sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'",
                           -1, &query, nullptr);
        EXPECT_EQ(sqlite3_step(query), SQLITE_ROW);
        const long root_page = sqlite3_column_int(query, 0);
        const long page_size = sqlite3_column_int(query, 1);
        sqlite3_finalize(query);
        sqlite3_close(db);
        std::string bytes = read_bytes(file_);
        fs::remove(file_);
        // Makes sure that the page to be overwritten lies wholly inside the file.
        EXPECT_GT(static_cast<long>(bytes.size()), root_page * page_size);
        // Pages are numbered from 1, so page 3 of 4096 bytes each begins at byte 8192. The length
        // of the file stays the same.
        bytes.replace((root_page - 1) * page_size, page_size, random_bytes(page_size));
        return bytes;
    };
    // Another program's database: set aside untouched, never written into.
    auto foreign_database = [&] {
        sqlite3* db = nullptr;
        sqlite3_open(file_.c_str(), &db);
        EXPECT_EQ(sqlite3_exec(db,
                               "CREATE TABLE scores(name TEXT, points INTEGER);"
                               "INSERT INTO scores VALUES('ada', 12);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        const std::string bytes = read_bytes(file_);
        fs::remove(file_);
        return bytes;
    };
    // These 15 characters need a zero byte after them to make SQLite's 16-byte file header. It is
    // added separately below, because the literal's own terminator is not copied into the string.
    const std::string header = "SQLite format 3";
    struct Case {
        std::string name;
        std::string bytes;
        Entries salvaged;
        std::string said;
    };
    // The helpers run one after another while this list is built. Each one uses file_ and removes
    // it again, so no file is left when the loop begins.
    const std::vector<Case> cases{
        {"random bytes", random_bytes(8192), {}, "started afresh"},
        {"database header then garbage",
         header + '\0' + random_bytes(8192 - header.size() - 1),
         {},
         "started afresh"},
        {"truncated database", truncated_store(), {}, "started afresh"},
        {"damaged index", damaged_index(), indexed, "saved its 300 readable values"},
        {"another program's database", foreign_database(), {}, "another program's tables"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes(file_, c.bytes);
        memory_->clear();
        {
            auto prefs = open_ok();
            // Opening succeeds without an error even for a damaged file; what was salvaged is the
            // sole difference between the cases.
            EXPECT_EQ(prefs->list(), c.salvaged);
            prefs->set_int("Coins", 40);
        }
        const auto aside = files_starting_with(folder_, "prefs.sqlite3.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        // Byte for byte the same, so the damaged original is still there for another attempt at
        // recovery.
        EXPECT_EQ(read_bytes(aside[0]), c.bytes);
        const auto lines = memory_->lines();
        // A single line has to carry it all: the store's path, where the old file went and what
        // became of its values.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(file_.string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(aside[0].string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];

        auto reopened = open_ok();
        EXPECT_EQ(reopened->get_int("Coins"), 40);
        // The salvaged rows were written to the fresh file, not just held in memory; the extra one
        // is Coins.
        EXPECT_EQ(reopened->list().size(), c.salvaged.size() + 1);
        EXPECT_EQ(memory_->lines().size(), 1u) << "the fresh store is sound";
        // Closes the store before its files are removed for the next case.
        reopened.reset();
        fs::remove(aside[0]);
        fs::remove(file_);
    }
}

TEST_F(PrefsTest, EmptyFileIsTakenAsANewStore) {
    write_bytes(file_, "");
    // The temporary store is closed at the end of the statement, so the next line reads what
    // reached the file.
    open_ok()->set_int("Coins", 5);
    EXPECT_EQ(open_ok()->get_int("Coins"), 5);
    EXPECT_TRUE(files_starting_with(folder_, "prefs.sqlite3.corrupt-").empty());
    EXPECT_TRUE(memory_->lines().empty());
}

TEST_F(PrefsTest, UnwritableFolderGivesAnInMemoryStoreAndSaysSo) {
    // An ordinary file where a folder is needed makes creating the path fail for any user, which
    // taking away permissions would not do for root.
    write_bytes(folder_ / "not-a-folder", "x");
    const fs::path data_folder = folder_ / "not-a-folder" / "vandor";
    Prefs::Opened opened = Prefs::open(data_folder / "prefs.sqlite3", log_);

    ASSERT_TRUE(opened.error);
    EXPECT_NE(opened.error->find(data_folder.string()), std::string::npos) << *opened.error;
    EXPECT_NE(opened.error->find("will not be saved"), std::string::npos) << *opened.error;
    // The caller gets the same text as the log, and it is logged once.
    EXPECT_EQ(memory_->lines(), std::vector<std::string>{*opened.error});
    ASSERT_NE(opened.store, nullptr);
    EXPECT_FALSE(opened.store->persistent());
    // The fallback works like a normal store for the rest of the run, except that nothing lasts.
    opened.store->set_int("Coins", 12);
    EXPECT_EQ(opened.store->get_int("Coins"), 12);
}

// Captures what the writer thread says on stderr while `body` runs.
std::string stderr_of(const std::function<void()>& body) {
    ::testing::internal::CaptureStderr();
    body();
    return ::testing::internal::GetCapturedStderr();
}

// Once the disk fills up mid-run: every run of failures is reported once to the log, stderr and
// the screen, and what failed is saved when space returns.
TEST_F(PrefsTest, FailedWritesAreReportedKeptAndSavedOnceWritingWorks) {
    testing_disk::run_on_private_tmpfs(folder_, 512 * 1024, [&](const fs::path& folder) {
        const fs::path file = folder / "prefs.sqlite3";
        auto prefs = Prefs::open(file, log_).store;
        prefs->set_int("Coins", 1);
        // Saves once while there is room, so that what follows is a store that worked and then ran
        // out of space.
        ASSERT_TRUE(prefs->flush());

        // The second round shows that a recovery resets the reporting: a new run of failures is
        // announced again.
        for (int failure_run = 1; failure_run <= 2; ++failure_run) {
            SCOPED_TRACE("run of failures " + std::to_string(failure_run));
            memory_->clear();
            testing_disk::fill_disk(folder);
            const std::string said = stderr_of([&] {
                for (int i = 0; i < 50; ++i) prefs->set_int("Key" + std::to_string(i), i);
                prefs->set_int("Coins", 2 * failure_run);
                // Two flushes fail within one run, yet there may be just one notice, one log line
                // and one line on stderr.
                EXPECT_FALSE(prefs->flush());
                prefs->set_int("Tank1", 3 * failure_run);
                EXPECT_FALSE(prefs->flush());
            });
            EXPECT_EQ(prefs->take_unsaved_notice(), Prefs::kUnsavedNotice);
            EXPECT_EQ(prefs->take_unsaved_notice(), std::nullopt) << "told once per run";
            // The game goes on reading its latest value although the file doesn't have it.
            EXPECT_EQ(prefs->get_int("Coins"), 2 * failure_run);
            auto lines = memory_->lines();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
            EXPECT_EQ(said, lines[0] + "\n");

            // Space returns: the next flush saves what had failed.
            fs::remove(folder / "filler");
            // Nothing new is set before this flush, so its success means that the failed writes
            // were kept and tried again.
            EXPECT_TRUE(prefs->flush());
            lines = memory_->lines();
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_NE(lines[1].find("saved to " + file.string() + " again"), std::string::npos);
        }
        prefs->set_int("Tank1", 7);
        // Closed without a flush, so the 7 found below shows that closing saves what is still
        // waiting.
        prefs.reset();
        auto reopened = Prefs::open(file, log_).store;
        // From the second round: 2 * 2 = 4.
        EXPECT_EQ(reopened->get_int("Coins"), 4);
        EXPECT_EQ(reopened->get_int("Tank1"), 7);
        EXPECT_EQ(reopened->get_int("Key49"), 49);
    });
}

// The disk is already full when the game starts: the run's progress waits in memory and reaches
// the file as soon as there is room, whatever the folder held before.
TEST_F(PrefsTest, AFullDiskAtStartLosesNothingOnceSpaceReturns) {
    enum class Before { Nothing, ClosedStore, KilledWritersLog };
    const std::vector<std::pair<std::string, Before>> cases{
        {"no store yet", Before::Nothing},
        {"a store from an earlier run", Before::ClosedStore},
        {"an earlier run killed, leaving its write-ahead log", Before::KilledWritersLog},
    };
    for (const auto& [name, before] : cases) {
        SCOPED_TRACE(name);
        testing_disk::run_on_private_tmpfs(folder_, 512 * 1024, [&](const fs::path& folder) {
            const fs::path file = folder / "prefs.sqlite3";
            if (before != Before::Nothing) {
                // The earlier run is a child process, so that it can end without running
                // destructors and leave its write-ahead log behind, as a killed game would.
                const pid_t writer = fork();
                if (writer == 0) {
                    Log quiet;
                    auto store = Prefs::open(file, quiet).store;
                    store->set_int("Coins", 1000);
                    store->set_int("Tank1", 1);
                    const bool saved = store->flush();
                    // Exits with the store still open in the killed case; the closed case goes on
                    // to reset it first. Using _exit also keeps the child from running the test
                    // program's own shutdown.
                    if (before == Before::KilledWritersLog) _exit(saved ? 0 : 1);
                    store.reset();
                    _exit(saved ? 0 : 1);
                }
                int status = 0;
                waitpid(writer, &status, 0);
                // Zero means that the child ended normally and its flush succeeded; otherwise the
                // case would start from the wrong state.
                ASSERT_EQ(status, 0);
            }
            testing_disk::fill_disk(folder);

            Prefs::Opened opened;
            std::string said = stderr_of([&] { opened = Prefs::open(file, log_); });
            // Refers into opened.store and must not be used after the reset further down.
            Prefs& prefs = *opened.store;
            const int32_t earlier = before == Before::Nothing ? 0 : 1000;
            // Earlier progress must be readable with no space left, even when it is still in the
            // write-ahead log.
            EXPECT_EQ(prefs.get_int("Coins"), earlier);
            said += stderr_of([&] {
                // With an earlier store the total becomes 1000 + 5400 = 6400, which the reopened
                // file must show later on.
                prefs.set_int("Coins", earlier + 5400);
                EXPECT_FALSE(prefs.flush());
            });
            EXPECT_EQ(prefs.take_unsaved_notice(), Prefs::kUnsavedNotice);
            // The game prints an opening's error to stderr; the writer prints its own failures.
            EXPECT_NE((opened.error.value_or("") + said).find(file.string()), std::string::npos)
                << "the failure reaches stderr, from the opening or the first write";

            fs::remove(folder / "filler");
            // Writes a different key after the space is back; the flush must save it together with
            // the Coins that failed before.
            prefs.set_int("Weapons2", 1);
            EXPECT_TRUE(prefs.flush());
            opened.store.reset();
            auto reopened = Prefs::open(file, log_).store;
            EXPECT_EQ(reopened->get_int("Coins"), earlier + 5400);
            EXPECT_EQ(reopened->get_int("Weapons2"), 1);
            EXPECT_EQ(reopened->get_int("Tank1"), before == Before::Nothing ? 0 : 1);
        });
    }
}

// The store keeps the write-ahead log's index in its own memory: whatever happens to a "-shm"
// file beside it, nothing is mapped that could vanish under the game.
TEST_F(PrefsTest, AnUnusableSharedIndexFileNeverStopsTheStore) {
    // The += operator appends to the file name itself, while / would have made a folder level out
    // of it.
    const fs::path shm = fs::path(file_) += "-shm";
    struct Case {
        std::string name;
        std::function<void()> before_open;
        std::function<void()> while_playing;
    };
    const std::vector<Case> cases{
        {"a folder in its place", [&] { fs::create_directory(shm); }, [] {}},
        {"garbage in its place", [&] { write_bytes(shm, random_bytes(32768)); }, [] {}},
        {"cut to nothing while playing", [] {},
         [&] {
             EXPECT_FALSE(fs::exists(shm)) << "nothing maps a shared index";
             write_bytes(shm, "");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        // An emptied folder for each case, because the stray index file and the store of the last
        // one would otherwise still be there.
        fs::create_directories(folder_);
        c.before_open();
        {
            auto prefs = open_ok();
            prefs->set_int("Coins", 10);
            ASSERT_TRUE(prefs->flush());
            c.while_playing();
            // Written after the index file was interfered with, so the 20 found on reopening shows
            // that the store went on working.
            prefs->set_int("Coins", 20);
            EXPECT_TRUE(prefs->flush());
        }
        EXPECT_EQ(open_ok()->get_int("Coins"), 20);
    }
}

// Values another tool stored that are not 32-bit integers are read with a line naming the key.
TEST_F(PrefsTest, OddStoredValuesAreReadWithALineNamingTheKey) {
    // Makes the file and its prefs table through the store itself and closes it, before the raw
    // SQL adds rows to it.
    open_ok()->set_int("Lives", 3);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('Coins', 99999999999);"
                           "INSERT INTO prefs VALUES('Debt', -99999999999);"
                           "INSERT INTO prefs VALUES('Tank1', 'abc');"
                           "INSERT INTO prefs VALUES('Speed', 2.5);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Whole numbers that are too large or too small are held at the nearest 32-bit limit; text and
    // fractions are dropped from the list. Lives is a normal value and draws no remark.
    const Entries read{{"Coins", std::numeric_limits<int32_t>::max()},
                       {"Debt", std::numeric_limits<int32_t>::min()},
                       {"Lives", 3}};
    const std::vector<std::pair<std::string, std::string>> said{
        {"\"Coins\" holds 99999999999", "reads as 2147483647"},
        {"\"Debt\" holds -99999999999", "reads as -2147483648"},
        {"\"Speed\" holds a value that is not a whole number", "left out"},
        {"\"Tank1\" holds a value that is not a whole number", "left out"},
    };
    auto check = [&](const Prefs::Opened& opened) {
        EXPECT_EQ(opened.store->list(), read);
        ASSERT_EQ(opened.odd_values.size(), said.size());
        // Sorted so that the checks don't depend on the order of the remarks; the expected pairs
        // above are in the sorted order of their keys.
        std::vector<std::string> sorted = opened.odd_values;
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 0; i < said.size(); ++i) {
            EXPECT_NE(sorted[i].find(file_.string()), std::string::npos) << sorted[i];
            EXPECT_NE(sorted[i].find(said[i].first), std::string::npos) << sorted[i];
            EXPECT_NE(sorted[i].find(said[i].second), std::string::npos) << sorted[i];
        }
    };
    {
        SCOPED_TRACE("a tool reading");
        check(Prefs::open_for_reading(file_));
    }
    {
        SCOPED_TRACE("the game");
        // Leaves just the lines that the game's own opening writes, which must equal the remarks
        // it returns.
        memory_->clear();
        const Prefs::Opened opened = Prefs::open(file_, log_);
        check(opened);
        EXPECT_EQ(memory_->lines(), opened.odd_values);
    }
}

// Files in the folder, by name, with their size and a hash of their bytes.
std::map<std::string, std::pair<std::size_t, std::size_t>> folder_contents(const fs::path& folder) {
    std::map<std::string, std::pair<std::size_t, std::size_t>> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string bytes = read_bytes(entry.path());
        contents[entry.path().filename().string()] = {bytes.size(),
                                                      std::hash<std::string>{}(bytes)};
    }
    return contents;
}

TEST_F(PrefsTest, ReadingForAToolChangesNoFile) {
    auto create = [&](const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    };
    struct Case {
        std::string name;
        std::function<void()> make;
        Entries rows;
        // An empty text stands for no error expected.
        std::string error;
    };
    const std::vector<Case> cases{
        {"no file", [] {}, {}, ""},
        {"empty file", [&] { write_bytes(file_, ""); }, {}, ""},
        {"our store", [&] { open_ok()->set_int("Coins", 3); }, {{"Coins", 3}}, ""},
        {"foreign database",
         [&] { create("CREATE TABLE scores(name TEXT); INSERT INTO scores VALUES('x');"); },
         {},
         "is not a valid store"},
        {"damaged file",
         [&] { write_bytes(file_, random_bytes(4096)); },
         {},
         "is not a valid store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        c.make();
        const auto before = folder_contents(folder_);
        // Unlike Prefs::open, which moves a damaged file aside and starts a new one, this reports
        // the problem and leaves the file where it is.
        Prefs::Opened opened = Prefs::open_for_reading(file_);
        EXPECT_EQ(opened.store->list(), c.rows);
        if (c.error.empty()) {
            EXPECT_FALSE(opened.error) << *opened.error;
        } else {
            ASSERT_TRUE(opened.error);
            EXPECT_NE(opened.error->find(file_.string() + " " + c.error), std::string::npos)
                << *opened.error;
        }
        // Closed before comparing, so that anything left behind or altered by closing counts as a
        // change.
        opened.store.reset();
        EXPECT_EQ(folder_contents(folder_), before);
    }
}

// Progress that can be read must be played on, whatever stops the store from being written.
TEST_F(PrefsTest, AStoreThatCannotBeWrittenIsReadAndKeptForTheRun) {
    enum class Disk { ReadOnly, Full };
    struct Case {
        std::string name;
        Disk disk;
        bool killed_writer;  // the last run died without closing, leaving its write-ahead log
        bool shared_index;   // ... and the log's shared index beside it
    };
    const std::vector<Case> cases{
        {"read-only folder, store closed", Disk::ReadOnly, false, false},
        {"read-only folder, killed writer's log and index", Disk::ReadOnly, true, true},
        {"read-only folder, killed writer's log alone", Disk::ReadOnly, true, false},
        {"full disk, store closed", Disk::Full, false, false},
        {"full disk, killed writer's log", Disk::Full, true, true},
    };
    // In key order, as list() returns it. The zero for Weapons2 must come back as a row of its
    // own.
    const Entries progress{{"Coins", 1700}, {"Tank1", 4}, {"Weapons2", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_disk::run_on_private_tmpfs(folder_, 512 * 1024, [&](const fs::path& folder) {
            const fs::path file = folder / "prefs.sqlite3";
            if (c.killed_writer) {
                const pid_t writer = fork();
                if (writer == 0) {
                    Log quiet;
                    auto store = Prefs::open(file, quiet).store;
                    for (const auto& [key, value] : progress) store->set_int(key, value);
                    // Ends with the store open, so that the rows sit in the write-ahead log rather
                    // than being folded into the main file by closing.
                    _exit(store->flush() ? 0 : 1);
                }
                int status = 0;
                waitpid(writer, &status, 0);
                ASSERT_EQ(status, 0);
                // Confirms that the log is there; without it the case would test nothing but a
                // closed store.
                ASSERT_TRUE(fs::exists(folder / "prefs.sqlite3-wal"));
                // Without the index, the log has to be read on its own from a folder where no new
                // index can be created.
                if (!c.shared_index) fs::remove(folder / "prefs.sqlite3-shm");
            } else {
                auto store = Prefs::open(file, log_).store;
                for (const auto& [key, value] : progress) store->set_int(key, value);
            }
            if (c.disk == Disk::ReadOnly) {
                // Done after the store was written, as nothing could be prepared on a read-only
                // mount.
                ASSERT_TRUE(testing_disk::remount_read_only(folder));
            } else {
                testing_disk::fill_disk(folder);
            }
            // Drops what preparing the case may have logged, so that the count of one below covers
            // this opening and its failed writes.
            memory_->clear();

            // A read-only store says so at once; a full disk when the first write fails.
            Prefs::Opened opened = Prefs::open(file, log_);
            Prefs& prefs = *opened.store;
            EXPECT_EQ(prefs.list(), progress);
            if (c.disk == Disk::ReadOnly) {
                ASSERT_TRUE(opened.error);
                EXPECT_NE(opened.error->find("tried again until the file can be written"),
                          std::string::npos)
                    << *opened.error;
            }
            prefs.set_int("Coins", 1750);
            EXPECT_EQ(prefs.get_int("Coins"), 1750);
            // A failed flush must not lose the 1750 just set, nor add a second line for a
            // read-only store that already spoke at opening.
            EXPECT_FALSE(prefs.flush());
            EXPECT_EQ(prefs.take_unsaved_notice(), Prefs::kUnsavedNotice);
            EXPECT_EQ(prefs.take_unsaved_notice(), std::nullopt) << "told once";
            const auto lines = memory_->lines();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
            // Still fails, as nothing has changed on the disk; the store must bear being asked
            // again.
            EXPECT_FALSE(prefs.flush());
        });
    }
}

TEST(PrefsKeys, APersonsKeyIsPrintableOnOneLineAndBounded) {
    // The length limit counts bytes and is itself allowed; one byte more is refused. Letters
    // outside ASCII pass, control characters and the empty key do not. The string with a zero byte
    // is given its length of 8, or it would end at "nul" and be valid.
    const std::pair<std::string, bool> cases[] = {
        {"Coins", true},
        {"desktop.field_of_view", true},
        {"with space", true},
        {"Ünïcödé", true},
        {std::string(Prefs::kMaxKeyBytes, 'k'), true},
        {"", false},
        {std::string(Prefs::kMaxKeyBytes + 1, 'k'), false},
        {"two\nlines", false},
        {"carriage\rreturn", false},
        {"tab\there", false},
        {std::string("nul\0byte", 8), false},
        {"delete\x7f", false},
    };
    for (const auto& [key, valid] : cases) EXPECT_EQ(Prefs::is_valid_key(key), valid) << key;
}

}  // namespace
}  // namespace vandor
