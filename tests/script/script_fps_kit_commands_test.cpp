/*
 * Writes a fifteen-line script into a temporary folder, runs it headless through run_command and
 * compares the exit code and the whole printed text. The number after each FAIL or ok is a line of
 * that script, so adding or removing a script line shifts the later ones.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/commands.hpp"
#include "app/options.hpp"

namespace vandor {
namespace {

// The FPS-kit commands on the gameplay test scene: what they refuse and how they say it.
TEST(ScriptFpsKitCommands, RefusalsSayWhatWasFound) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("vandor-fps-kit-commands-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "kit.play";
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // run_command reads it.
    std::ofstream(script) << "pref Mission2 1\n"
                             "kill all\n"
                             "launch Vandor_Scene\n"
                             "frames 1\n"
                             "kill all\n"
                             "kill Props/Crate\n"
                             "headshot Props/Crate\n"
                             "kill Props/Crate sideways\n"
                             "expect enemies 2\n"
                             "call Level LevelsHandler InitObjeiveMech\n"
                             "expect enemies 5\n"
                             "kill Soldier\n"
                             "kill Soldier\n"
                             "expect enemies 4\n"
                             "expect enemies many\n";
    Options options;
    options.headless = true;
    options.script = script;
    options.scenes_dir = std::filesystem::path(VANDOR_TESTS_DIR) / "scenes" / "gameplay";
    options.data_dir = dir / "data";
    ::testing::internal::CaptureStdout();
    const int code = run_command(options);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // Removed ahead of the checks, so a mismatch leaves no folder behind; `script` is used below
    // just as text.
    std::filesystem::remove_all(dir);

    const std::string at = script.string() + ":";
    EXPECT_EQ(code, 2);
    EXPECT_EQ(
        out,
        "FAIL 2: kill all: the game is not running: launch it first\n"
        "FAIL 5: kill all: no live enemies to kill\n"
        "FAIL 6: kill Props/Crate: Props/Crate is not an enemy (it has no EnemyDamage component)\n"
        "FAIL 7: headshot Props/Crate: Props/Crate is not an enemy (it has no EnemyDamage "
        "component)\n" +
            at + "8: \"sideways\" is not a way to die: write ragdoll or plain\n" +
            "FAIL 9: expect enemies 2: 0 live enemies\n"
            "ok 11: expect enemies 5\n"
            "FAIL 13: kill Soldier: Soldier is already dead\n"
            "ok 14: expect enemies 4\n" +
            at + "15: \"many\" is not a 32-bit integer\n" + script.string() +
            ": 2 malformed lines\n" + "2 passed, 6 failed\n");
}

}  // namespace
}  // namespace vandor
