/*
 * Checks which combinations of command-line options are accepted and which are refused. Each row
 * of one table goes through the real parser; a refused row must give exit code 2 and a text that
 * contains the row's fragment.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/options.hpp"

namespace vandor {
namespace {

// Puts the program name in front, as a real command line has it, so the rows list just the
// options. The vector is a copy, and argv points into its strings during the call.
std::variant<Options, OptionsExit> parse(std::vector<std::string> args) {
    args.insert(args.begin(), "vandor");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return parse_options(static_cast<int>(argv.size()), argv.data());
}

// What a run is for must be clear from the command line: a headless run that would never end, a
// script beside options that only a scriptless run uses, and the bot with a window, a script or
// levels out of range are refused with exit code 2.
TEST(Options, ARunThatCannotEndOrThatMixesAScriptWithFramesIsRefused) {
    const std::string script = std::string(VANDOR_TESTS_DIR) + "/scripts/shipped_level.play";
    struct Case {
        std::vector<std::string> args;
        std::string refusal;  // empty: accepted
    };
    // Limits are tested from both sides where a row pair exists: difficulty 2 passes and 3 does
    // not, --from 10 passes and 20 does not. A seed does not bound a headless run, so it is
    // refused like a bare --headless, while check and --autoplay need no frame count.
    const Case cases[] = {
        {{"--headless"}, "usage: vandor --headless --script FILE | --frames N"},
        {{"--headless", "--seed", "3"}, "usage: vandor --headless --script FILE | --frames N"},
        {{"--headless", "--frames", "0"}, "--frames"},
        {{"--headless", "--frames", "5"}, ""},
        {{"--headless", "--script", script}, ""},
        {{"--script", script}, ""},
        {{"--script", script, "--frames", "3"},
         "--frames and --screenshot do not go with --script"},
        {{"--script", script, "--screenshot", "x.png"}, "do not go with --script"},
        {{"--headless", "check"}, ""},
        {{"--headless", "--autoplay"}, ""},
        {{"--headless", "--autoplay", "--levels", "3", "--from", "10"}, ""},
        {{"--autoplay"}, "--autoplay runs on its own without a window"},
        {{"--headless", "--autoplay", "--script", script}, "--autoplay runs on its own"},
        {{"--headless", "--autoplay", "--frames", "5"}, "--autoplay runs on its own"},
        {{"--headless", "--frames", "5", "--levels", "3"},
         "--levels, --from, --bot and --difficulty go"},
        {{"--headless", "--autoplay", "--bot", "human", "--difficulty", "2"}, ""},
        {{"--headless", "--frames", "5", "--bot", "human"}, "go with --autoplay"},
        {{"--headless", "--frames", "5", "--difficulty", "0"}, "go with --autoplay"},
        {{"--headless", "--autoplay", "--bot", "psychic"}, "--bot"},
        {{"--headless", "--autoplay", "--difficulty", "3"}, "--difficulty"},
        {{"--headless", "--autoplay", "--levels", "0"}, "--levels"},
        {{"--headless", "--autoplay", "--from", "20"}, "--from"},
    };
    for (const Case& c : cases) {
        // Adds the row's arguments to a failure message, which would otherwise not tell which row
        // failed.
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto parsed = parse(c.args);
        if (c.refusal.empty()) {
            EXPECT_TRUE(std::holds_alternative<Options>(parsed));
            continue;
        }
        const OptionsExit* exit = std::get_if<OptionsExit>(&parsed);
        // Stops the test here because the next lines use the pointer; the softer EXPECT checks let
        // the remaining rows run.
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->code, 2);
        EXPECT_NE(exit->text.find(c.refusal), std::string::npos) << exit->text;
    }
}

}  // namespace
}  // namespace vandor
