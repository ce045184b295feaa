#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game-state/scene_table.hpp"
#include "platform/scene_manager.hpp"

namespace vandor {
namespace {

// The shipped build order keeps the positions the relative loads rely on, and the scenes loaded
// by name exist under those names.
TEST(SceneTable, TheGameBuildOrderMatchesTheTable) {
    std::vector<std::string> errors;
    const auto build = BuildSettings::read(std::string(VANDOR_TESTS_DIR) + "/../scenes", errors);
    ASSERT_TRUE(build) << ::testing::PrintToString(errors);
    EXPECT_EQ(build->index_of(scene_table::kMainMenuScene), scene_table::kMainMenuPosition);
    EXPECT_EQ(build->index_of(scene_table::kLevelSelectionScene),
              scene_table::kLevelSelectionPosition);
    EXPECT_GT(build->index_of(scene_table::kGameplayScene), scene_table::kLevelSelectionPosition);
    EXPECT_GT(build->scenes.size(), static_cast<std::size_t>(scene_table::kWeaponShopPosition));
}

}  // namespace
}  // namespace vandor
