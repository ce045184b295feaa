#include "platform/prefs.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace vandor {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, int32_t>>;

class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        file_ = folder_ / "prefs.sqlite3";
        log_.add_sink(memory_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::unique_ptr<Prefs> open_ok() {
        Prefs::Opened opened = Prefs::open(file_, log_);
        EXPECT_FALSE(opened.error) << *opened.error;
        EXPECT_TRUE(opened.store->persistent());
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
        EXPECT_EQ(prefs->get_int("Tank1", 5), 0);
        EXPECT_EQ(prefs->get_int("Coins", 7), 300);
    }
    auto reopened = open_ok();
    const Entries expected{{"Coins", 300},
                           {"Max", std::numeric_limits<int32_t>::max()},
                           {"Min", std::numeric_limits<int32_t>::min()},
                           {"Tank1", 0}};
    EXPECT_EQ(reopened->list(), expected);
    EXPECT_TRUE(memory_->lines().empty());
}

TEST_F(PrefsTest, KeysWithSqlCharactersAreStoredLiterally) {
    const std::vector<std::string> keys{
        "it's", "\"quoted\"", "a'); DROP TABLE prefs; --", "100%_", "", "with space", "Ünïcödé"};
    {
        auto prefs = open_ok();
        for (std::size_t i = 0; i < keys.size(); ++i) {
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

// A writer killed at an arbitrary moment must lose none of the writes that had returned.
TEST_F(PrefsTest, KilledWriterLosesNoReturnedWrite) {
    constexpr int32_t kReportsBeforeKill = 300;
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(reports[0]);
        Log quiet;
        Prefs::Opened opened = Prefs::open(file_, quiet);
        if (opened.error) _exit(2);
        for (int32_t i = 0;; ++i) {
            opened.store->set_int("key" + std::to_string(i), i * 7 + 1);
            if (write(reports[1], &i, sizeof i) != sizeof i) _exit(3);
        }
    }
    close(reports[1]);
    int32_t reported = -1;
    int32_t last_reported = -1;
    while (last_reported < kReportsBeforeKill &&
           read(reports[0], &reported, sizeof reported) == sizeof reported) {
        last_reported = reported;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Reports already in the pipe were writes that returned too.
    while (read(reports[0], &reported, sizeof reported) == sizeof reported) {
        last_reported = reported;
    }
    close(reports[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
    ASSERT_GE(last_reported, kReportsBeforeKill);

    auto reopened = open_ok();
    for (int32_t i = 0; i <= last_reported; ++i) {
        ASSERT_EQ(reopened->get_int("key" + std::to_string(i), -1), i * 7 + 1) << "key" << i;
    }
}

std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string random_bytes(std::size_t count) {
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

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndPlayGoesOnWithAFreshStore) {
    // A store big enough to span many pages, cut in half.
    auto truncated_store = [&] {
        {
            auto prefs = open_ok();
            for (int i = 0; i < 2000; ++i)
                prefs->set_int("a-long-key-number-" + std::to_string(i), i);
        }
        const std::string whole = read_bytes(file_);
        return whole.substr(0, whole.size() / 2);
    };
    const std::string header = "SQLite format 3";
    const std::vector<std::pair<std::string, std::string>> cases{
        {"random bytes", random_bytes(8192)},
        {"database header then garbage", header + '\0' + random_bytes(8192 - header.size() - 1)},
        {"truncated database", truncated_store()},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        write_bytes(file_, bytes);
        memory_->clear();
        {
            auto prefs = open_ok();
            EXPECT_TRUE(prefs->list().empty());
            prefs->set_int("Coins", 40);
        }
        const auto aside = files_starting_with(folder_, "prefs.sqlite3.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(read_bytes(aside[0]), bytes);
        const auto lines = memory_->lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(file_.string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(aside[0].string()), std::string::npos) << lines[0];

        EXPECT_EQ(open_ok()->get_int("Coins"), 40);
        EXPECT_EQ(memory_->lines().size(), 1u);
        fs::remove(aside[0]);
        fs::remove(file_);
    }
}

TEST_F(PrefsTest, EmptyFileIsTakenAsANewStore) {
    write_bytes(file_, "");
    open_ok()->set_int("Coins", 5);
    EXPECT_EQ(open_ok()->get_int("Coins"), 5);
    EXPECT_TRUE(files_starting_with(folder_, "prefs.sqlite3.corrupt-").empty());
    EXPECT_TRUE(memory_->lines().empty());
}

TEST_F(PrefsTest, UnwritableFolderGivesAnInMemoryStoreAndSaysSo) {
    write_bytes(folder_ / "not-a-folder", "x");
    const fs::path data_folder = folder_ / "not-a-folder" / "vandor";
    Prefs::Opened opened = Prefs::open(data_folder / "prefs.sqlite3", log_);

    ASSERT_TRUE(opened.error);
    EXPECT_NE(opened.error->find(data_folder.string()), std::string::npos) << *opened.error;
    EXPECT_NE(opened.error->find("will not be saved"), std::string::npos) << *opened.error;
    EXPECT_EQ(memory_->lines(), std::vector<std::string>{*opened.error});
    ASSERT_NE(opened.store, nullptr);
    EXPECT_FALSE(opened.store->persistent());
    opened.store->set_int("Coins", 12);
    EXPECT_EQ(opened.store->get_int("Coins"), 12);
}

// Another program holding the write lock makes writes fail the way a full disk would.
TEST_F(PrefsTest, FailedWritesAreLoggedOnceAndKeptForThisRun) {
    auto prefs = open_ok();
    prefs->set_int("Coins", 1);

    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &blocker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    prefs->set_int("Coins", 2);
    prefs->set_int("Tank1", 3);
    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);

    EXPECT_EQ(prefs->get_int("Coins"), 2);
    EXPECT_EQ(prefs->get_int("Tank1"), 3);
    const auto lines = memory_->lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"Coins\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(file_.string()), std::string::npos) << lines[0];

    // Once the lock is gone, writes reach the disk again.
    prefs->set_int("Tank1", 4);
    prefs.reset();
    EXPECT_EQ(open_ok()->list(), (Entries{{"Coins", 1}, {"Tank1", 4}}));
}

}  // namespace
}  // namespace vandor
