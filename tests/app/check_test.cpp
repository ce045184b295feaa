/*
 * Pins the exit code and the whole printed text of the check command for a good folder, a bad one
 * and a missing one. Because the text is compared in full, the order of the problems, their
 * wording and the closing count all matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "check_command.hpp"

namespace vandor {
namespace {

const std::string kFixtures = std::string(VANDOR_TESTS_DIR) + "/platform/fixtures/";

using testing::CheckRun;
constexpr auto check = &testing::run_check_command;

TEST(Check, ACleanFolderPassesWithExitCodeZero) {
    const CheckRun run = check(kFixtures + "check-good");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "scenes in " + kFixtures + "check-good: all good\n");
}

TEST(Check, EveryProblemOfEveryFileIsListedAndTheExitCodeIsOne) {
    // The trailing slash is deliberate input: the expected paths below still contain a single
    // slash before each file name.
    const std::string dir = kFixtures + "check-bad/";
    const CheckRun run = check(dir);
    EXPECT_EQ(run.code, 1);
    // One problem each from menu.json and shop.json and four from level.json make 6; a file that
    // cannot be parsed or read does not end the check.
    EXPECT_EQ(run.out,
              dir +
                  "menu.json: line 6, column 3: broken JSON (syntax error while parsing object "
                  "- unexpected ']'; expected '}')\n" +
                  dir + "shop.json: cannot be read\n" + dir +
                  "level.json: object \"World\", field components[0]: unknown component "
                  "type \"Weather\"\n" +
                  dir +
                  "level.json: object \"Hud/Fire\", component AudioSource, field clip: "
                  "no sound clip named \"boom\"\n" +
                  dir +
                  "level.json: object \"Hud/Fire\", field button.on_click[0].op: "
                  "AudioSource has no operation \"Plya\"\n" +
                  dir +
                  "level.json: template \"Enemy\", object \"Enemy\", component "
                  "AudioSource, field volum: unknown field\n" +
                  "6 problems\n");
}

TEST(Check, AFolderWithoutABuildFileSaysSo) {
    const CheckRun run = check(kFixtures + "no-such-folder");
    EXPECT_EQ(run.code, 1);
    // The missing folder shows up as its unreadable build file, and a count of one takes the
    // singular.
    EXPECT_EQ(run.out, kFixtures + "no-such-folder/build.json: cannot be read\n1 problem\n");
}

}  // namespace
}  // namespace vandor
