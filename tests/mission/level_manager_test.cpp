#include <gtest/gtest.h>

#include "game-state/coin_protocol.hpp"
#include "mission_fixture.hpp"

namespace vandor::testing {
namespace {

class LevelManagerTest : public MissionTest {
  protected:
    const json five_then_three = level_table(
        {{10, level({objective("Kill", {soldier("M0"), soldier("M1"), soldier("M2"), soldier("M3"),
                                        soldier("M4")}),
                     objective("Kill", {soldier("M0"), soldier("M1"), soldier("M2")})})}});
};

TEST_F(LevelManagerTest, StartingShowsTheStoredCoinsAndPublishesTheTally) {
    prefs->set_int("Coins", 1234);
    play(five_then_three, 10, Mode::Second);
    EXPECT_EQ(text("Canvas/Coins"), "1234");
    EXPECT_EQ(coins_working_copy, 1234);
    EXPECT_EQ(Level_Manager::instance.get(), &tally());
    EXPECT_TRUE(active("Scenery/Town"));
    EXPECT_FALSE(active("Scenery/Desert"));
    EXPECT_TRUE(logged("Level is 0"));
}

// The scenery entry comes from the scene value, never from the level index.
TEST_F(LevelManagerTest, RemainderPicksTheSceneryAndAMissingEntryIsReported) {
    play(five_then_three, 10, Mode::Second, {{"Tally", {{"remainder", 1}}}});
    EXPECT_FALSE(active("Scenery/Town"));
    EXPECT_TRUE(active("Scenery/Desert"));
    EXPECT_TRUE(logged("Level is 1"));

    play(five_then_three, 10, Mode::Second, {{"Tally", {{"remainder", 2}}}});
    EXPECT_TRUE(
        logged("Vandor_Scene: object \"Tally\", component Level_Manager, field "
               "ActiveLevels[2]: no such entry (the list has 2); no scenery is activated"));
    EXPECT_EQ(Level_Manager::instance.get(), &tally());  // the rest of the start still runs
}

// The first frame copies whatever count the sequencer holds as a provisional target, once.
TEST_F(LevelManagerTest, TheFirstFrameCopiesAProvisionalTarget) {
    play(five_then_three, 10, Mode::Second, {{"Level", {{"Enemies", 7}}}});
    EXPECT_EQ(tally().totalenemies, 7);
    EXPECT_FALSE(tally().totalcheck);
    sequencer().InitObjectiveMech();
    frames(1);
    EXPECT_EQ(tally().totalenemies, 7);
    EXPECT_EQ(text("Canvas/Kills"), "0 / 0");  // shown only when play starts
}

// levelStart fixes the target from the sequencer's count when play starts: the first
// objective's enemies once the mechanism has started, 0 before; a later kill objective does
// not raise it.
TEST_F(LevelManagerTest, PlayStartFixesTheTarget) {
    const struct {
        bool mechanism_started;
        const char* display;
    } cases[] = {{false, "0 / 0"}, {true, "0 / 5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        play(five_then_three, 10, Mode::Second);
        if (c.mechanism_started) sequencer().InitObjectiveMech();
        tally().levelStart();
        EXPECT_EQ(text("Canvas/Kills"), c.display);
    }
    for (int i = 0; i < 5; ++i) sequencer().EnemyKilled();
    run_for(1.5);
    EXPECT_EQ(sequencer().Enemies, 3);
    EXPECT_EQ(tally().totalenemies, 5);
}

}  // namespace
}  // namespace vandor::testing
