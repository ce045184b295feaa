/*
 * Runs commands and the whole application on damaged, unwritable or read-only folders and checks
 * what the user is told. A damaged store stops the prefs command and a broken scene stops the
 * game, both with code 2, while a data folder that cannot be written lets the game go on with
 * values held in memory. Each test works in the fixture's temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../platform/private_tmpfs.hpp"
#include "app/application.hpp"
#include "app/commands.hpp"

namespace vandor {
namespace {

class CommandsTest : public ::testing::Test {
  protected:
    CommandsTest() {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() /
              ("vandor-commands-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    ~CommandsTest() override { std::filesystem::remove_all(dir); }

    struct Result {
        int code;
        std::string out, err;
    };
    // Runs the prefs command on the fixture's folder with the given arguments and returns its exit
    // code with both output streams, captured separately so that a test can look at errors alone.
    Result prefs(std::vector<std::string> args) {
        Options options;
        options.command = Options::Command::Prefs;
        options.data_dir = dir;
        options.prefs_args = std::move(args);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int code = run_command(options);
        std::string out = ::testing::internal::GetCapturedStdout();
        return {code, out, ::testing::internal::GetCapturedStderr()};
    }
    std::filesystem::path dir;
};

TEST_F(CommandsTest, PrefsOnADamagedStoreNamesTheFileAndLeavesItAlone) {
    const auto file = dir / "prefs.sqlite3";
    std::ofstream(file) << "this is not a database, just some text that is long enough";
    const Result r = prefs({"list"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(file.string() + " is not a valid store"), std::string::npos) << r.err;
    // The damaged file must be the single entry left; a backup copy or a fresh store beside it
    // would make the count 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator{}),
              1)
        << "nothing moved aside or created";
}

TEST_F(CommandsTest, AnUnwritableDataFolderStillRunsWithOneClearError) {
    const auto blocker = dir / "file";
    std::ofstream(blocker) << "x";
    Options options;
    options.headless = true;
    options.data_dir = blocker / "data";  // below a regular file: can never be created
    options.scenes_dir = dir / "scenes";
    std::filesystem::create_directories(options.scenes_dir);
    std::ofstream(options.scenes_dir / "build.json")
        << R"({"scenes": [{"name": "Only", "file": "only.json"}]})";
    std::ofstream(options.scenes_dir / "only.json") << R"({"objects": [{"name": "Thing"}]})";
    Application app(options);
    ::testing::internal::CaptureStderr();
    const auto failed = app.prepare();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // An empty result from prepare means that nothing keeps the application from starting.
    EXPECT_EQ(failed, std::nullopt);
    EXPECT_FALSE(app.prefs().persistent());
    EXPECT_NE(err.find("progress will not be saved this run"), std::string::npos) << err;
    // One line break means one line of error: the failure must not be reported again by a later
    // step of prepare.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    ASSERT_TRUE(app.launch(std::nullopt));
    app.prefs().set_int("Coins", 5);  // the in-memory store still keeps values for the run
    EXPECT_EQ(app.prefs().get_int("Coins"), 5);
}

TEST_F(CommandsTest, OnAReadOnlyDataFolderTheGameKeepsProgressAndSaysSoOnScreen) {
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    Options options;
    options.headless = true;
    options.data_dir = data;
    options.scenes_dir = dir / "scenes";
    std::filesystem::create_directories(options.scenes_dir);
    std::ofstream(options.scenes_dir / "build.json")
        << R"({"scenes": [{"name": "Only", "file": "only.json"}]})";
    std::ofstream(options.scenes_dir / "only.json") << R"({"objects": [{"name": "Thing"}]})";
    // A private file system can be made read-only for this test without touching the rest of the
    // disk.
    testing_disk::run_on_private_tmpfs(data, 1 << 20, [&](const std::filesystem::path& folder) {
        {
            // The inner block closes the store before the remount, since Linux refuses to make a
            // file system read-only while a file on it is open for writing. The log is declared
            // first and so outlives the store that was given it.
            Log log;
            auto saved = Prefs::open(folder / "prefs.sqlite3", log).store;
            saved->set_int("Coins", 1700);
        }
        ASSERT_TRUE(testing_disk::remount_read_only(folder));

        Application app(options);
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(app.prepare(), std::nullopt);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("tried again until the file can be written"), std::string::npos) << err;
        // The value saved before the remount is still read, so a read-only folder does not look
        // like an empty store.
        EXPECT_EQ(app.prefs().get_int("Coins"), 1700);
        ASSERT_TRUE(app.launch(std::nullopt));
        app.frame();
        const Clock& clock = app.engine().clock();
        // The notice is timed in real time, so its start is taken from that clock after the first
        // frame. The loop below then runs frames until the full display time has passed, when the
        // notice must be gone.
        const double shown_at = clock.real_time();
        EXPECT_EQ(app.engine().notice().at(shown_at), Prefs::kUnsavedNotice);
        while (clock.real_time() < shown_at + Engine::kUnsavedNoticeSeconds) app.frame();
        EXPECT_EQ(app.engine().notice().at(clock.real_time()), std::nullopt);
        // Told once a run: a relaunch in the same process does not repeat it.
        ASSERT_TRUE(app.relaunch());
        app.frame();
        EXPECT_EQ(app.engine().notice().at(app.engine().clock().real_time()), std::nullopt);
        // The file still cannot be written, so the new value has to come back from memory.
        app.prefs().set_int("Coins", 1750);
        EXPECT_EQ(app.prefs().get_int("Coins"), 1750);
    });
}

TEST_F(CommandsTest, TheGameRefusesToStartOnAScenesFolderThatDoesNotLoad) {
    const auto scenes = dir / "broken";
    std::filesystem::create_directories(scenes);
    std::ofstream(scenes / "build.json")
        << R"({"scenes": [{"name": "Only", "file": "only.json"}]})";
    // The comma after "Thing" is in column 19 of the second line, and the brace that may not
    // follow it is in column 20, the position the error must name.
    std::ofstream(scenes / "only.json") << "{\"objects\": [\n  {\"name\": \"Thing\",}\n]}";
    Options options;
    options.headless = true;
    // Bounds the run, so the test would end with a failure, not hang, if the scenes did load.
    options.frames = 1;
    options.data_dir = dir / "data";
    options.scenes_dir = scenes;
    ::testing::internal::CaptureStderr();
    const int code = run_command(options);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find((scenes / "only.json").string() + ": line 2, column 20: broken JSON"),
              std::string::npos)
        << err;
}

}  // namespace
}  // namespace vandor
