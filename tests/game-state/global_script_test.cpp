/*
 * Checks that launching the application resets the static session fields, and that these fields
 * and the game state enumeration can be found by name in the type registry. The reset test dirties
 * the statics through C++, launches, then reads them back through the registry, so it covers the
 * registration as well as the reset.
 */
#include <gtest/gtest.h>

#include <string>

#include "../platform/engine_fixture.hpp"
#include "app/game_types.hpp"
#include "game-state/coin_protocol.hpp"
#include "game-state/global_script.hpp"
#include "platform/reflection.hpp"

namespace vandor {
namespace {

class GlobalScriptTest : public testing::EngineTest {
  protected:
    GlobalScriptTest() { register_game_types(); }

    // The value of a registered static, as scenes and play scripts read it.
    static double read_static(const std::string& type, const std::string& field) {
        // An unknown name throws with that name in the message, so a renamed or unregistered field
        // fails the test instead of reading as 0.
        const ClassInfo* info = TypeRegistry::global().find(type);
        if (!info) throw std::runtime_error(type + " is not registered");
        const FieldInfo* f = info->static_field(field);
        if (!f || !f->read) throw std::runtime_error(type + "." + field + " is not a number");
        // A static belongs to no object, hence the null. The value arrives as a double, so flags
        // and enumerators can be compared with numbers too.
        return f->read(nullptr);
    }
};

// Every session field is back at its initial value after an application start, under its own
// name, whatever the previous run left in it.
TEST_F(GlobalScriptTest, ApplicationStartRestoresEveryInitialValue) {
    // Each value differs from the initial one expected below; otherwise a field that was not reset
    // would go unnoticed.
    Global_Script::CurrLevelIndex = 17;
    Global_Script::gameState = Global_Script::GameState::GamePlaying;
    Global_Script::mainmenu_checkbt = 3;
    Global_Script::damage_player = 2.5f;
    Global_Script::HeadShot = true;
    Global_Script::isreset = true;
    Global_Script::DiamondCount = 8;
    Global_Script::currIndex = true;
    Global_Script::countBottle = 6;
    Global_Script::playerPassed = true;
    Global_Script::Try = 2;
    coins_working_copy = 900;
    std::vector<std::string> errors;
    // The scene has no objects, so no component can change the fields after the launch.
    ASSERT_TRUE(engine->scenes().open(write_scenes({{"Empty", R"({"objects": []})"}}), errors));
    ASSERT_TRUE(engine->launch(0));

    // Registered names can differ from the C++ ones: DiamondCount is "DimndCount", and
    // coins_working_copy is "coinsMainMenu" of MainMenu_Script. CurrLevelIndex is the one field
    // that starts at something other than 0.
    const struct {
        const char* type;
        const char* field;
        double initial;
    } cases[] = {
        {"Global_Script", "CurrLevelIndex", 4},
        {"Global_Script", "gameState", 0},
        {"Global_Script", "mainmenu_checkbt", 0},
        {"Global_Script", "damage_player", 0},
        {"Global_Script", "HeadShot", 0},
        {"Global_Script", "isreset", 0},
        {"Global_Script", "DimndCount", 0},
        {"Global_Script", "currIndex", 0},
        {"Global_Script", "countBottle", 0},
        {"Global_Script", "playerPassed", 0},
        {"Global_Script", "Try", 0},
        {"MainMenu_Script", "coinsMainMenu", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_static(c.type, c.field), c.initial) << c.type << "." << c.field;
}

TEST_F(GlobalScriptTest, GameStateIsAnEnumerationByName) {
    const EnumInfo* states =
        TypeRegistry::global().find_enum(std::type_index(typeid(Global_Script::GameState)));
    ASSERT_NE(states, nullptr);
    EXPECT_EQ(states->value("GameReady"), 0);
    EXPECT_EQ(states->value("GamePlaying"), 1);
}

}  // namespace
}  // namespace vandor
