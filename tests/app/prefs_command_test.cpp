/*
 * Runs the `prefs` subcommand inside the test process by calling run_main with a built argument
 * list, then compares exit code, stdout and stderr with what is expected. Two tests give tables of
 * rows to run_rows, which passes them one by one through run_vandor. The rows of a table share one
 * data folder, so what one row stores is what later rows read, and their order matters. The third
 * test opens the store itself, in the game's place, and runs the command against it while it is
 * held.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/commands.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"

namespace vandor {
namespace {

// The two streams are kept apart so that a test can require a message on stderr and silence on
// stdout.
struct Outcome {
    int code;
    std::string out, err;
};

// Takes the arguments by value because it puts the program name in front and hands run_main
// writable pointers into the strings.
Outcome run_vandor(std::vector<std::string> args) {
    args.insert(args.begin(), "vandor");
    std::vector<char*> argv;
    // The pointers lead into the strings' own buffers, so the loop goes by reference and `args`
    // must not change from here on; inserting the program name after this step would leave them
    // dangling.
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = run_main(static_cast<int>(argv.size()), argv.data());
    // Reading a capture also ends it. googletest allows one capture per stream at a time, so both
    // must end here before the next run can start its own.
    std::string out = ::testing::internal::GetCapturedStdout();
    return {code, out, ::testing::internal::GetCapturedStderr()};
}

struct Row {
    std::vector<std::string> args;
    int code;
    std::vector<std::string> out_has;  // each a part of stdout; none: stdout is empty
    std::string err_has;               // a part of stderr; empty: stderr is empty
};

// The checks are EXPECTs, so a failed row does not stop the table. As the rows share stored data,
// one failure can bring on others further down; read the first one first.
void run_rows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        std::string shown;
        for (const std::string& a : row.args) shown += a + " ";
        // Every row fails at the same source lines, so the trace names the command line at fault.
        SCOPED_TRACE(shown);
        const Outcome run = run_vandor(row.args);
        EXPECT_EQ(run.code, row.code) << run.err;
        // Without this branch an empty list would check nothing, and unexpected output would pass.
        if (row.out_has.empty()) {
            EXPECT_EQ(run.out, "");
        }
        // A part may match anywhere in the output: "0\n" is found in "110\n" as well. A part that
        // must begin a line needs a leading line break, as "\nTank2 0 (default)\n" has.
        for (const std::string& part : row.out_has)
            EXPECT_NE(run.out.find(part), std::string::npos) << run.out;
        if (row.err_has.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find(row.err_has), std::string::npos) << run.err;
        }
    }
}

// Returns a path where nothing exists: leftovers are removed, and the folder is not created here.
// The process id keeps test programs running at the same time apart.
std::filesystem::path fresh_dir(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

// One session at the command line, row by row on the same data folder: options before or after
// the subcommand, defaults of known keys, settings held to their range or refused outside it,
// unknown keys refused.
TEST(PrefsCommand, ANewcomersSessionAtTheCommandLine) {
    const std::filesystem::path dir = fresh_dir("vandor-prefs-command");
    const std::string d = dir.string();
    // Reads after writes show what was really stored. The field of view starts at 70, is asked for
    // 200 and reads back 110. Difficulty is refused instead of held: after 2 is stored, 3 and -1
    // exit with 2 and the next read still gives 2, until --force stores 7. Reading an unknown key
    // exits with 1, setting it with 2. --force lifts the range and the known-key check, but not
    // the rules for the key's form: a line break, an empty key and 129 bytes are still refused.
    const std::vector<Row> rows{
        {{"--data-dir", d, "prefs", "set", "Coins", "1700"}, 0, {}, ""},
        {{"prefs", "--data-dir", d, "get", "Coins"}, 0, {"1700\n"}, ""},
        {{"prefs", "get", "Coins", "--data-dir", d}, 0, {"1700\n"}, ""},
        {{"prefs", "get", "desktop.field_of_view", "--data-dir", d}, 0, {"70\n"}, ""},
        {{"prefs", "get", "Tank1", "--data-dir", d}, 0, {"0\n"}, ""},
        {{"prefs", "set", "desktop.field_of_view", "200", "--data-dir", d},
         0,
         {"desktop.field_of_view goes from 50 to 110: stored 110\n"},
         ""},
        {{"prefs", "get", "desktop.field_of_view", "--data-dir", d}, 0, {"110\n"}, ""},
        {{"prefs", "set", "desktop.invert_y", "-3", "--data-dir", d},
         0,
         {"desktop.invert_y goes from 0 to 1: stored 0\n"},
         ""},
        {{"prefs", "set", "Tank1", "-3", "--data-dir", d}, 0, {}, ""},
        {{"prefs", "get", "desktop.difficulty", "--data-dir", d}, 0, {"1\n"}, ""},
        {{"prefs", "set", "desktop.difficulty", "2", "--data-dir", d}, 0, {}, ""},
        {{"prefs", "set", "desktop.difficulty", "3", "--data-dir", d},
         2,
         {},
         "desktop.difficulty takes 0 to 2, not 3"},
        {{"prefs", "set", "desktop.difficulty", "-1", "--data-dir", d}, 2, {}, "not -1"},
        {{"prefs", "get", "desktop.difficulty", "--data-dir", d}, 0, {"2\n"}, ""},
        {{"prefs", "set", "desktop.difficulty", "7", "--force", "--data-dir", d}, 0, {}, ""},
        {{"prefs", "get", "desktop.difficulty", "--data-dir", d}, 0, {"7\n"}, ""},
        {{"prefs", "set", "Nosuchkey", "5", "--data-dir", d},
         2,
         {},
         "the game does not know the key \"Nosuchkey\""},
        {{"prefs", "get", "Nosuchkey", "--data-dir", d}, 1, {}, "no key \"Nosuchkey\""},
        {{"prefs", "set", "Nosuchkey", "5", "--force", "--data-dir", d}, 0, {}, ""},
        {{"--data-dir", d, "prefs", "--force", "set", "Another", "-1"}, 0, {}, ""},
        {{"prefs", "get", "Nosuchkey", "--data-dir", d}, 0, {"5\n"}, ""},
        {{"prefs", "list", "--data-dir", d},
         0,
         {"Another -1\n", "Coins 1700\n", "Nosuchkey 5\n", "Tank1 -3\n", "\nTank2 0 (default)\n",
          "desktop.field_of_view 110\n", "desktop.invert_y 0\n",
          "desktop.mouse_sensitivity 50 (default)\n", "Weapons4 0 (default)\n"},
         ""},
        {{"prefs", "set", "two\nlines", "1", "--force", "--data-dir", d},
         2,
         {},
         "without control characters or line breaks"},
        {{"prefs", "set", "", "1", "--force", "--data-dir", d}, 2, {}, "a key is 1 to 128 bytes"},
        {{"prefs", "set", std::string(129, 'k'), "1", "--force", "--data-dir", d},
         2,
         {},
         "a key is 1 to 128 bytes"},
        {{"prefs", "set", "Coins", "12x", "--data-dir", d},
         2,
         {},
         "\"12x\" is not a 32-bit integer"},
        {{"prefs", "set", "Coins", "99999999999", "--data-dir", d},
         2,
         {},
         "is not a 32-bit integer"},
        {{"prefs", "get", "Coins", "--data-dir", d}, 0, {"1700\n"}, ""},
        {{"prefs", "frobnicate", "--data-dir", d},
         2,
         {},
         "expected list, get KEY or set KEY VALUE"},
    };
    run_rows(rows);
    std::filesystem::remove_all(dir);
}

// Key bindings at the command line: listed with their keys' names and defaults, set by a key's
// name or number, refused (exit 2) when the value names no key, a key kept for the window or
// pause, or the key of another action, unless forced.
TEST(PrefsCommand, KeyBindingsAreListedCheckedAndForced) {
    const std::filesystem::path dir = fresh_dir("vandor-prefs-bindings");
    const std::string d = dir.string();
    // Defaults count as taken keys: 64 is refused for run though no row has set aim. A name is
    // stored as its number, so J reads back as 18. Crouch still reads its default 11 after four
    // refusals, then --force lets it share 18 with jump, and the list shows both.
    run_rows({
        {{"prefs", "list", "--data-dir", d},
         0,
         {"input.bind.fire 63 MouseLeft (default)\n", "input.bind.jump 2 Space (default)\n",
          "input.bind.flashlight 14 F (default)\n", "input.bind.weapon_5 40 5 (default)\n"},
         ""},
        {{"prefs", "set", "input.bind.jump", "J", "--data-dir", d}, 0, {}, ""},
        {{"prefs", "get", "input.bind.jump", "--data-dir", d}, 0, {"18\n"}, ""},
        {{"prefs", "set", "input.bind.run", "64", "--data-dir", d},
         2,
         {},
         "MouseRight is the key of input.bind.aim"},
        {{"prefs", "set", "input.bind.crouch", "J", "--data-dir", d},
         2,
         {},
         "J is the key of input.bind.jump"},
        {{"prefs", "set", "input.bind.crouch", "999", "--data-dir", d}, 2, {}, "999 names no key"},
        {{"prefs", "set", "input.bind.crouch", "-1", "--data-dir", d}, 2, {}, "-1 names no key"},
        {{"prefs", "set", "input.bind.crouch", "Nokey", "--data-dir", d},
         2,
         {},
         "\"Nokey\" is not a key's name or number"},
        {{"prefs", "set", "input.bind.fire", "Escape", "--data-dir", d},
         2,
         {},
         "Escape is kept for pause"},
        {{"prefs", "set", "input.bind.fire", "F3", "--data-dir", d}, 2, {}, "F3 is kept"},
        {{"prefs", "set", "input.bind.pause", "P", "--data-dir", d}, 0, {}, ""},
        {{"prefs", "get", "input.bind.crouch", "--data-dir", d}, 0, {"11\n"}, ""},
        {{"prefs", "set", "input.bind.crouch", "J", "--force", "--data-dir", d}, 0, {}, ""},
        {{"prefs", "list", "--data-dir", d},
         0,
         {"input.bind.crouch 18 J (default 11 C)\n", "input.bind.jump 18 J (default 2 Space)\n",
          "input.bind.pause 24 P (default 0 Escape)\n"},
         ""},
    });
    std::filesystem::remove_all(dir);
}

// While the game holds the store, `prefs set` changes nothing and says so in words for the
// command line; once the game is gone the store has the game's value.
TEST(PrefsCommand, SetWhileTheGameRunsChangesNothingAndSaysToTryAgain) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("vandor-prefs-running-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::string d = dir.string();
    {
        // The block is the game's lifetime: `game` is destroyed at its closing brace, before the
        // last command reads the store.
        Log log;
        Prefs::Opened game = Prefs::open(dir / "prefs.sqlite3", log);
        game.store->set_int("Coins", 40);
        // Puts 40 in the store before the command tries 9000, so the final read can tell the two
        // apart.
        ASSERT_TRUE(game.store->flush());
        const Outcome run = run_vandor({"--data-dir", d, "prefs", "set", "Coins", "9000"});
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("vandor prefs set: the game is running and holds " +
                               (dir / "prefs.sqlite3").string() +
                               "; nothing was changed, try again after it quits\n"),
                  std::string::npos)
            << run.err;
        // The expected message says "try again", so this looks for a different wording printed
        // beside it.
        EXPECT_EQ(run.err.find("tried again"), std::string::npos) << run.err;
    }
    const Outcome after = run_vandor({"--data-dir", d, "prefs", "get", "Coins"});
    EXPECT_EQ(after.out, "40\n") << after.err;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vandor
