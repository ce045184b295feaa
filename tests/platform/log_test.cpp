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

TEST(Log, TheMemorySinkKeepsTheNewestLinesInItsBudgetPositionsStayValid) {
    // Each "line N" of up to 10 characters costs at most 10 + sizeof(std::string) bytes.
    constexpr std::size_t kBudget = 100 * (10 + sizeof(std::string));
    MemorySink sink(kBudget);
    for (int i = 0; i < 50; ++i) sink.write("line " + std::to_string(i));
    const std::size_t mark = sink.size();
    EXPECT_EQ(mark, 50u);
    for (int i = 50; i < 100'000; ++i) sink.write("line " + std::to_string(i));

    EXPECT_EQ(sink.size(), 100'000u) << "positions count the dropped lines too";
    const auto kept = sink.lines();
    EXPECT_GE(kept.size(), 100u);
    EXPECT_LE(kept.size(), kBudget / sizeof(std::string));
    EXPECT_EQ(kept.back(), "line 99999");
    // A position past the dropped lines still reads from the right line on ...
    const auto recent = sink.lines_since(99'990);
    ASSERT_EQ(recent.size(), 10u);
    EXPECT_EQ(recent.front(), "line 99990");
    // ... and one whose lines were dropped reads what is left.
    EXPECT_EQ(sink.lines_since(mark), kept);
    EXPECT_TRUE(sink.lines_since(100'000).empty());

    // A line longer than the whole budget keeps its start and pushes out everything else.
    sink.write(std::string(2 * kBudget, 'x'));
    ASSERT_EQ(sink.lines().size(), 1u);
    EXPECT_EQ(sink.lines().front().size(), kBudget);
    sink.write("after");
    EXPECT_EQ(sink.lines(), std::vector<std::string>{"after"});
    EXPECT_EQ(sink.lines_since(100'001), std::vector<std::string>{"after"});
}

// A line a person must see reaches stderr exactly once, whether the log is quiet or verbose.
TEST(Log, AnAlertReachesStderrOnceWhateverTheSinks) {
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        Log log;
        auto memory = std::make_shared<MemorySink>();
        log.add_sink(memory);
        if (verbose) log.add_sink(std::make_shared<StderrSink>());
        ::testing::internal::CaptureStderr();
        log.line("only in the log");
        log.alert("cannot save");
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, verbose ? "only in the log\ncannot save\n" : "cannot save\n");
        EXPECT_EQ(memory->lines(), (std::vector<std::string>{"only in the log", "cannot save"}));
    }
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
    opened.sink->wait_written();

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
