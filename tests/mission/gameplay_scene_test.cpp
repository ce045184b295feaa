#include <gtest/gtest.h>

#include "mission_fixture.hpp"

namespace vandor::testing {
namespace {

// The gameplay test scene and its templates build with the game's classes, as `vandor check`
// builds them, and hold a level for every level index. Its levels reach every path of the
// sequencer, so they break the level table's design rules on purpose: only loading counts.
TEST_F(MissionTest, TheGameplayTestSceneBuildsWithALevelPerIndex) {
    std::vector<std::string> errors;
    ASSERT_TRUE(engine->scenes().open(VANDOR_TESTS_DIR "/scenes/gameplay", errors))
        << ::testing::PrintToString(errors);
    EXPECT_TRUE(engine->scenes().validate(0, errors, {.value_problems = false, .content = {}}))
        << ::testing::PrintToString(errors);
    ASSERT_TRUE(engine->launch(0));
    EXPECT_EQ(sequencer().AllObjectives.size(), 20u);
    for (const Level& l : sequencer().AllObjectives) EXPECT_FALSE(l.All.empty()) << l.Name;
}

}  // namespace
}  // namespace vandor::testing
