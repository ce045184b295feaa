#include "platform/log.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>

namespace vandor {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> read_lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Log, EveryLineReachesEachSinkUntilRemoved) {
    Log log;
    auto first = std::make_shared<MemorySink>();
    auto second = std::make_shared<MemorySink>();
    log.add_sink(first);
    log.add_sink(second);
    log.line("Level 3 started");
    log.remove_sink(first.get());
    log.line("btn_resue");

    EXPECT_EQ(first->lines(), std::vector<std::string>{"Level 3 started"});
    EXPECT_EQ(second->lines(), (std::vector<std::string>{"Level 3 started", "btn_resue"}));
    second->clear();
    EXPECT_TRUE(second->lines().empty());
}

class FileSinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "log-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_F(FileSinkTest, LinesAreTimestampedAndTheFileRotatesPastItsLimit) {
    const fs::path file = folder_ / "vandor.log";
    constexpr std::uintmax_t kLimit = 200;
    auto opened = FileSink::open(file, kLimit);
    ASSERT_TRUE(opened.sink) << *opened.error;
    Log log;
    log.add_sink(opened.sink);

    const std::regex stamped(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} line \d+)");
    for (int i = 0; i < 12; ++i) log.line("line " + std::to_string(i));

    // A stamped "line N" takes 31 bytes, so the 7th line passes the limit and starts a new file.
    const auto older = read_lines(fs::path(file) += ".1");
    const auto current = read_lines(file);
    ASSERT_EQ(older.size(), 7u);
    ASSERT_EQ(current.size(), 5u);
    EXPECT_TRUE(std::regex_match(older.front(), stamped)) << older.front();
    EXPECT_TRUE(older.front().ends_with(" line 0"));
    EXPECT_TRUE(older.back().ends_with(" line 6"));
    EXPECT_TRUE(current.front().ends_with(" line 7"));
    EXPECT_TRUE(current.back().ends_with(" line 11"));
}

TEST_F(FileSinkTest, ReopeningAppendsAndAnUnopenableFileIsReported) {
    const fs::path file = folder_ / "vandor.log";
    FileSink::open(file).sink->write("first run");
    FileSink::open(file).sink->write("second run");
    const auto lines = read_lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1].ends_with(" second run"));

    const fs::path impossible = file / "vandor.log";  // a file used as a folder
    auto opened = FileSink::open(impossible);
    EXPECT_EQ(opened.sink, nullptr);
    ASSERT_TRUE(opened.error);
    EXPECT_NE(opened.error->find(impossible.string()), std::string::npos) << *opened.error;
}

}  // namespace
}  // namespace vandor
