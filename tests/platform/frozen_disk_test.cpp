#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>

#include "engine_fixture.hpp"
#include "frozen_disk.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor::testing {
namespace {

namespace fs = std::filesystem;

int scene_loads = 0;

// Saves and logs every frame, and loads the other scene every tenth, as play does.
class DiskBusyProbe : public Component {
  public:
    std::string next;

  protected:
    void update() override {
        ++updates_;
        engine().prefs().set_int("Coins", updates_);
        engine().log().line("frame " + std::to_string(updates_) + " of " + next);
        if (updates_ % 10 == 0) {
            engine().scenes().load(next);
            ++scene_loads;
        }
    }

  private:
    int updates_ = 0;
};

std::string probe_scene(const std::string& next) {
    return R"({"objects": [{"name": "Probe", "components": [{"type": "DiskBusyProbe", "next": ")" +
           next + R"("}]}]})";
}

// The data folder's file system freezes: the store's commits and the log file's writes wait
// there (the log on a pipe nobody reads). Frames, saves, log lines and scene loads go on.
class FrozenDiskTest : public EngineTest {
  protected:
    void SetUp() override {
        TypeRegistry::global()
            .component<DiskBusyProbe>("DiskBusyProbe")
            .field("next", &DiskBusyProbe::next);
        std::string pattern = (fs::path(::testing::TempDir()) / "frozen-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        ASSERT_EQ(mkfifo((folder_ / "vandor.log").c_str(), 0600), 0);
        // A reader that never reads keeps the pipe open, so the sink's writes block once it fills.
        pipe_reader_ = ::open((folder_ / "vandor.log").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(pipe_reader_, 0);
    }
    void TearDown() override {
        if (pipe_reader_ >= 0) ::close(pipe_reader_);
        fs::remove_all(folder_);
    }
    std::string drain_log(FileSink& sink) {
        return testing_disk::drain_log_pipe(sink, pipe_reader_);
    }

    fs::path folder_;
    int pipe_reader_ = -1;
};

TEST_F(FrozenDiskTest, NoFrameWaitsForAFrozenDisk) {
    testing_disk::StallingVfs disk;
    auto opened = Prefs::open(folder_ / "prefs.sqlite3", log);
    ASSERT_FALSE(opened.error) << *opened.error;
    auto file_log = FileSink::open(folder_ / "vandor.log");
    ASSERT_TRUE(file_log.sink) << *file_log.error;
    log.add_sink(file_log.sink);
    engine = std::make_unique<Engine>(log, *opened.store, device);
    std::vector<std::string> errors;
    ASSERT_TRUE(engine->scenes().open(
        write_scenes({{"First", probe_scene("Second")}, {"Second", probe_scene("First")}}),
        errors));
    ASSERT_TRUE(engine->launch(0));
    frames(2);
    ASSERT_TRUE(opened.store->flush());

    scene_loads = 0;
    disk.freeze(std::chrono::seconds(8));
    opened.store->set_int("Coins", -1);
    ASSERT_TRUE(disk.wait_until_stuck(std::chrono::seconds(4)));
    // Far more log text than the pipe holds, several scene loads and a save every frame.
    for (int i = 0; i < 600; ++i) {
        log.line(std::string(200, 'x'));
        engine->frame(kFrame);
    }
    EXPECT_TRUE(disk.still_frozen()) << "a frame waited for the disk";
    EXPECT_GE(scene_loads, 50);

    disk.thaw();
    drain_log(*file_log.sink);
    EXPECT_TRUE(opened.store->flush());
    const int coins = opened.store->get_int("Coins");
    engine.reset();
    log.remove_sink(file_log.sink.get());
    opened.store.reset();
    EXPECT_EQ(Prefs::open_for_reading(folder_ / "prefs.sqlite3").store->get_int("Coins"), coins);
}

// A disk that stays frozen cannot make the log grow without bound: past the queue's budget lines
// are dropped, and the file says how many once the disk takes them again.
TEST_F(FrozenDiskTest, ALogThatCannotBeWrittenDropsLinesAndSaysHowMany) {
    // Large enough that the pipe is never rotated away.
    auto file_log = FileSink::open(folder_ / "vandor.log", 64 * FileSink::kMaxQueuedBytes);
    ASSERT_TRUE(file_log.sink) << *file_log.error;
    const std::string line(1000, 'y');
    const std::size_t lines = 3 * FileSink::kMaxQueuedBytes / line.size();
    for (std::size_t i = 0; i < lines; ++i) file_log.sink->write(line);

    const std::string received = drain_log(*file_log.sink);
    // One line per batch that had to drop some.
    const std::regex dropped_line(R"((\d+) log lines were dropped while the disk did not keep up)");
    std::size_t dropped = 0;
    for (auto said = std::sregex_iterator(received.begin(), received.end(), dropped_line);
         said != std::sregex_iterator(); ++said)
        dropped += std::stoul((*said)[1]);
    const std::size_t kept = std::count(received.begin(), received.end(), 'y') / line.size();
    EXPECT_GT(dropped, 0u);
    EXPECT_GT(kept, 0u);
    EXPECT_EQ(kept + dropped, lines);
}

}  // namespace
}  // namespace vandor::testing
