/*
 * Checks the script runner at two levels: how split_script_line cuts a line into words, and what
 * whole scripts print and return when run through run_command. The fixture gives each test a data
 * folder, runs a script headless on the basic scenes and captures standard output. Each of its
 * tests compares the complete output, so wording, order and line numbers are all part of the
 * contract. The exit code is 1 when lines merely fail, and 2 when a line is malformed or the
 * script cannot be read.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../app/test_app/test_components.hpp"
#include "app/application.hpp"
#include "app/commands.hpp"
#include "script/script_commands.hpp"
#include "script/script_words.hpp"

namespace vandor {
namespace {

// A '#' starts a comment when it is the first character after the blanks, so Canvas/#1 stays a
// word. A closing \r counts as a blank, which lets files with Windows line ends through. Inside
// quotes a backslash escapes a quote, while in back\slash it stands for itself.
TEST(ScriptWords, SplitsOnBlanksAndKeepsQuotedWordsWhole) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
        // One flag per word. It tells 12 from "12", whose texts are equal, and marks "" as a real,
        // empty word.
        std::vector<bool> quoted;
    };
    const Case cases[] = {
        {"tap Canvas/AddButton", {"tap", "Canvas/AddButton"}, {false, false}},
        {"  expect text\tX   \"a  b\"  \r", {"expect", "text", "X", "a  b"}, {0, 0, 0, 1}},
        {R"(say "a \"b\" c")", {"say", R"(a "b" c)"}, {false, true}},
        {R"(say "" 12 "12")", {"say", "", "12", "12"}, {0, 1, 0, 1}},
        {R"(say "back\slash")", {"say", R"(back\slash)"}, {false, true}},
        {"tap Canvas/#1", {"tap", "Canvas/#1"}, {false, false}},
        {"# tap Canvas/AddButton", {}, {}},
        {"   #comment", {}, {}},
        {"", {}, {}},
        {" \t ", {}, {}},
    };
    for (const Case& c : cases) {
        // Adds the script line to the failure message, since the checks below are shared by all
        // cases.
        SCOPED_TRACE(c.line);
        const ScriptLineWords split = split_script_line(c.line);
        ASSERT_FALSE(split.error) << *split.error;
        // Has to stop the test on a mismatch: the loop indexes split.words by the expected count
        // and would read past the end of a shorter result.
        ASSERT_EQ(split.words.size(), c.words.size());
        for (std::size_t i = 0; i < c.words.size(); ++i) {
            EXPECT_EQ(split.words[i].text, c.words[i]);
            EXPECT_EQ(split.words[i].quoted, c.quoted[i]);
        }
    }
}

// Columns count from 1: in `say "open` the blank is column 4 and the quote column 5. In the second
// case the backslash escapes the last quote, so the word opened at column 5 stays open. In the
// third the column is that of the character after the closing quote, the b at 8.
TEST(ScriptWords, BrokenQuotingIsAnErrorWithItsColumn) {
    const std::pair<std::string, std::string> cases[] = {
        {R"(say "open)", "the quote opened at column 5 is not closed"},
        {R"(say "a\")", "the quote opened at column 5 is not closed"},
        {R"(say "a"b)", "a quoted word must be followed by a blank (column 8)"},
        {R"(say a"b")", "a quote inside a word at column 6 (quote the whole word)"},
    };
    for (const auto& [line, error] : cases) {
        const ScriptLineWords split = split_script_line(line);
        // Stops here when no error came back, because the next line dereferences it.
        ASSERT_TRUE(split.error) << line;
        EXPECT_EQ(*split.error, error);
    }
}

// Runs scripts through the game's command line on tests/scenes/basic with a fresh data folder.
class ScriptRunnerTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so this runs before every script. The
    // components are registered first because scripts name their classes, such as Counter and
    // Greeter, and an unregistered name is a malformed line.
    ScriptRunnerTest() {
        testing::register_test_components();
        // The process number keeps test programs running at the same time out of each other's
        // folder. Tests within one process share the name, but they run in turn and the destructor
        // clears the folder between them.
        dir = std::filesystem::temp_directory_path() /
              ("vandor-script-runner-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    // Runs after a failed assertion too, so saved progress does not leak into the next test.
    ~ScriptRunnerTest() override { std::filesystem::remove_all(dir); }

    struct Run {
        int code;
        std::string out;
    };
    // Runs one script as the command line would and returns its exit code with all it printed. The
    // output is captured around run_command alone.
    Run run(const std::filesystem::path& script) {
        Options options;
        options.headless = true;
        options.script = script;
        options.scenes_dir = std::filesystem::path(VANDOR_TESTS_DIR) / "scenes" / "basic";
        // Lies inside the test's own folder, so a test can prepare its contents before calling
        // run, as the pref test does.
        options.data_dir = dir / "data";
        ::testing::internal::CaptureStdout();
        const int code = run_command(options);
        // Fetching the text also ends the capture, so it has to follow run_command and happen once
        // per run.
        return {code, ::testing::internal::GetCapturedStdout()};
    }
    // Returns the path of the script it wrote. The unnamed stream closes at the end of its
    // statement, so the text is complete on disk before the path is handed out.
    std::filesystem::path write_script(const std::string& name, const std::string& text) {
        const auto file = dir / name;
        std::ofstream(file) << text;
        return file;
    }
    // Names a script kept in the source tree, as opposed to those written into `dir`. The expected
    // line numbers in the tests refer to the lines of these files.
    static std::filesystem::path bad_script(const std::string& name) {
        return std::filesystem::path(VANDOR_TESTS_DIR) / "script" / "bad-scripts" / name;
    }

    std::filesystem::path dir;
};

TEST_F(ScriptRunnerTest, MalformedLinesAreNamedByFileAndLineAndExitWithTwo) {
    const auto script = bad_script("malformed.play");
    const std::string at = script.string() + ":";
    const Run result = run(script);
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.out,
              at + "3: unknown command \"tapp\"\n" + at + "4: wrong number of words: tap PATH\n" +
                  at + "5: \"many\" is not a number of frames\n" + at +
                  "6: the quote opened at column 26 is not closed\n" + at +
                  "7: path Canvas//Label: an empty step between slashes\n" + at +
                  "8: path @Menu.pages[x]: a list entry is written [0], [1], ...\n" + at +
                  "9: path @Nobody: no class named \"Nobody\" is registered\n" + at +
                  "10: path @Menu.nothing: Menu has no field \"nothing\"\n" + at +
                  "11: no component class named \"Nobody\" is registered\n" + at +
                  "12: Counter has no operation \"Jump\"\n" + at +
                  "13: Counter.Add does not take a text\n" + at +
                  "14: \"two\" is not an argument: write an integer, a float with a '.', true, "
                  "false or a \"text\"\n" +
                  at + "15: Counter has no field \"nothing\"\n" + at +
                  "16: Greeter.greeting is not a number or a flag\n" + at +
                  "17: Counter.count takes an integer, not \"1.5\"\n" + at +
                  "18: Counter.ratio takes a number a float can hold, not 1e+300\n" + at +
                  "19: Blinker.seconds takes 0 to 3600, not -1\n" + at +
                  "20: unknown expectation \"frobnicate\"\n" + at +
                  "21: wrong number of words: expect scene NAME|NUMBER\n" +
                  "ok 22: expect scene Start\n" + script.string() + ": 19 malformed lines\n" +
                  "1 passed, 0 failed\n");
}

TEST_F(ScriptRunnerTest, FailedExpectationsSayWhatWasFoundAndExitWithOne) {
    const Run result = run(bad_script("failing.play"));
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(
        result.out,
        "FAIL 2: expect scene Start: the game is not running: launch it first\n"
        "FAIL 3: tap Canvas/AddButton: the game is not running: launch it first\n"
        "FAIL 5: launch: the game is already running (use relaunch)\n"
        "FAIL 7: expect active Canvas/Nope: no object Canvas/Nope: Canvas has no child \"Nope\" "
        "(children: Label, Progress, AddButton, LockedButton, NextButton, Volume, List, Panel)\n"
        "FAIL 8: expect active Nowhere/Label: no object Nowhere/Label: there is no root "
        "\"Nowhere\" (roots: Game, Keeper, Lamp, Canvas)\n"
        "FAIL 9: tap Canvas/Panel/CloseButton: Canvas/Panel/CloseButton is not active in hierarchy "
        "(Canvas/Panel is inactive)\n"
        "FAIL 10: tap Canvas/LockedButton: the button of Canvas/LockedButton is not interactable\n"
        "FAIL 11: tap Canvas/Label: Canvas/Label has no button\n"
        "FAIL 12: expect text Canvas/Label \"Count: 9\": the text is \"Count: 0\"\n"
        "FAIL 13: expect value Counter.ratio 0.0002: Counter.ratio is 0\n"
        "FAIL 14: expect fill Canvas/Progress 0.002: the fill amount is 0\n"
        "ok 15: expect log \"Greeter awake on Game\"\n"
        "FAIL 16: expect log \"Greeter awake on Game\": not among the 1 line logged since the last "
        "match (the last is \"Greeter start on Game\")\n"
        "FAIL 17: until log \"never\" 0.5: not among the 1 line logged since the last match (the "
        "last is \"Greeter start on Game\") (still after 0.5 s)\n"
        "FAIL 21: wait-game 1: only 0 s of game time passed in 100000 frames (time scale 0)\n"
        "FAIL 24: fire: no live player (no active PlayerController component)\n"
        "FAIL 27: expect active @Greeter: @Greeter: 2 live Greeter components (on Left, Right)\n"
        "FAIL 28: expect value Counter.count 0: no live Counter component\n"
        "FAIL 30: frames 1: the game is not running: it quit at line 29\n"
        "FAIL 31: expect scene Second: the game is not running: it quit at line 29\n"
        "1 passed, 19 failed\n");
}

// A time or count past a day is a slip, reported as such: `wait 1e300` once ran no frame at all
// and passed. The script goes on after each.
TEST_F(ScriptRunnerTest, TimesAndCountsPastADayAreMalformed) {
    const auto script = write_script("long.play",
                                     "launch\n"
                                     "wait 1e300\n"
                                     "wait-game 86400.5\n"
                                     "until log \"never\" 1e18\n"
                                     "frames 5184001\n"
                                     "frames 18446744073709551615\n"
                                     "wait 0.05\n"
                                     "expect scene Start\n");
    const std::string at = script.string() + ":";
    const Run result = run(script);
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.out, at + "2: a time is at most 86400 s (a day), not 1e300\n" + at +
                              "3: a time is at most 86400 s (a day), not 86400.5\n" + at +
                              "4: a time is at most 86400 s (a day), not 1e18\n" + at +
                              "5: at most 5184000 frames (a day) in one line, not 5184001\n" + at +
                              "6: at most 5184000 frames (a day) in one line, not "
                              "18446744073709551615\n" +
                              "ok 8: expect scene Start\n" + script.string() +
                              ": 5 malformed lines\n" + "1 passed, 0 failed\n");
}

// A script that sets up saved progress must be able to rely on it: a value that cannot be saved
// (here the store's file is a folder) fails its line, and stays readable for the run.
TEST_F(ScriptRunnerTest, APrefThatDoesNotReachTheDiskFailsItsLine) {
    // Made before the run, so that the name is already taken by a folder when the store wants its
    // file there.
    std::filesystem::create_directories(dir / "data" / "prefs.sqlite3");
    const Run result = run(write_script("pref.play", "pref Coins 5\nexpect pref Coins 5\n"));
    // The line is well formed and fails while running, hence 1 and not 2.
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out,
              "FAIL 1: pref Coins 5: Coins is 5 for this run only: the saved progress cannot be "
              "written\nok 2: expect pref Coins 5\n1 passed, 1 failed\n");
}

// No line was run, so the output is the one message without a count of passed and failed.
TEST_F(ScriptRunnerTest, AMissingScriptIsBadInput) {
    const Run result = run(dir / "absent.play");
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.out, (dir / "absent.play").string() + ": cannot be read\n");
}

// Game code adds commands and expectations; they get the runner's arity checks, path resolution,
// "not running" failures and `until`.
TEST_F(ScriptRunnerTest, AddedCommandsAndExpectationsRunLikeBuiltInOnes) {
    // Added commands stay for the life of the process, and adding a name twice throws. The static
    // makes the additions happen once, even when the test is repeated in one process.
    static const bool added = [] {
        ScriptCommands::add("spawn", "NAME [PARENT]", [](ScriptContext& ctx, const auto& args) {
            // Records the "not running" failure itself, so the handler just returns.
            if (!ctx.require_running()) return;
            GameObject* parent = args.size() > 1 ? ctx.object(args[1]) : nullptr;
            // A parent that was asked for but not found has already been reported by ctx.object.
            // Going on with null would create the object as a root: Lost would become the sixth,
            // and `until roots 6` would pass.
            if (args.size() > 1 && !parent) return;
            ctx.engine().create_object(args[0].text, parent);
        });
        // The "expect " prefix makes this an expectation, which `until roots` in the script can
        // use too. It passes by not calling fail.
        ScriptCommands::add("expect roots", "N", [](ScriptContext& ctx, const auto& args) {
            const auto n = ctx.integer(args[0]);
            // Without a value the word was no integer and is reported already, as for `many`. The
            // message gives just what was found; the runner puts the line itself in front.
            if (n && ctx.engine().roots().size() != static_cast<std::size_t>(*n))
                ctx.fail(std::to_string(ctx.engine().roots().size()) + " roots");
        });
        ScriptCommands::add("despawn", "PATH", [](ScriptContext& ctx, const auto& args) {
            if (GameObject* target = ctx.object(args[0])) ctx.engine().destroy(*target);
        });
        return true;
    }();
    (void)added;
    // Both an added name and a built-in one are refused, and the empty handler is never called.
    EXPECT_THROW(ScriptCommands::add("spawn", "NAME", {}), std::logic_error);
    EXPECT_THROW(ScriptCommands::add("tap", "PATH", {}), std::logic_error);

    const Run result = run(write_script("added.play",
                                        "spawn Extra\n"
                                        "launch\n"
                                        "expect roots 4\n"
                                        "spawn Extra\n"
                                        "spawn Inner Canvas/Panel\n"
                                        "expect roots 5\n"
                                        "expect inactive Canvas/Panel/Inner\n"
                                        "spawn Lost Canvas/Nope\n"
                                        "until roots 6 0.1\n"
                                        "spawn\n"
                                        "expect roots many\n"
                                        "despawn Extra\n"
                                        "until roots 4 0.1\n"));
    EXPECT_EQ(result.code, 2);
    const std::string at = (dir / "added.play").string() + ":";
    EXPECT_EQ(result.out,
              "FAIL 1: spawn Extra: the game is not running: launch it first\n"
              "ok 3: expect roots 4\n"
              "ok 6: expect roots 5\n"
              "ok 7: expect inactive Canvas/Panel/Inner\n"
              "FAIL 8: spawn Lost Canvas/Nope: no object Canvas/Nope: Canvas has no child \"Nope\" "
              "(children: Label, "
              "Progress, AddButton, LockedButton, NextButton, Volume, List, Panel)\n"
              "FAIL 9: until roots 6 0.1: 5 roots (still after 0.1 s)\n" +
                  at + "10: wrong number of words: spawn NAME [PARENT]\n" + at +
                  "11: \"many\" is not a 32-bit integer\n" + "ok 13: until roots 4 0.1\n" +
                  (dir / "added.play").string() + ": 2 malformed lines\n" + "4 passed, 3 failed\n");
}

}  // namespace
}  // namespace vandor
