#include <gtest/gtest.h>

#include "mission_fixture.hpp"

namespace vandor::testing {
namespace {

class LevelsHandlerTest : public MissionTest {
  protected:
    // Runs frames until the fade under way has finished (at most `limit` real seconds).
    void finish_fade(double limit = 5.0) {
        for (int i = 0; i < limit * 60 && sequencer().fading; ++i) frames(1);
        ASSERT_FALSE(sequencer().fading);
    }
};

// One objective, placed by each combination of mode keys: mode 1 one enemy from a template at a
// time, mode 2 every object at once, the two keys read independently.
TEST_F(LevelsHandlerTest, TheFirstObjectiveIsPlacedByMode) {
    const json levels = level_table(
        {{5, level({objective("Kill", {soldier("M0"), soldier("M1"), prop("Props/Crate")},
                              {{"Use", true},
                               {"AsociatedObjectsToEnable", {"Props/Door", nullptr}},
                               {"AsociatedObjectsToDisable", {"Props/Gate"}}})})}});
    const struct {
        Mode mode;
        std::size_t soldiers;
        bool crate;
        int count_lines;  // "3" written per object in mode 2, besides the one at start
    } cases[] = {
        {Mode::None, 0, false, 0},
        {Mode::First, 1, false, 0},
        {Mode::Second, 2, true, 3},
        {Mode::Both, 3, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        play(levels, 5, c.mode);
        const int lines_before = count_logged("3");
        sequencer().InitObjectiveMech();
        EXPECT_TRUE(sequencer().Started);
        EXPECT_EQ(sequencer().Progress, 0);
        EXPECT_EQ(sequencer().Enemies, 3);
        EXPECT_EQ(instances("Soldier").size(), c.soldiers);
        EXPECT_EQ(active("Props/Crate"), c.crate);
        EXPECT_EQ(count_logged("3") - lines_before, c.count_lines);
        EXPECT_TRUE(active("Props/Door"));  // the toggle lists, whatever the mode
        EXPECT_FALSE(active("Props/Gate"));
        if (c.soldiers == 0) continue;
        // The first one stands at its marker, and its entry knows its instance.
        const auto& entry = sequencer().AllObjectives[5].All[0].AssociatedObjects[0];
        ASSERT_TRUE(entry.Instanced);
        EXPECT_EQ(entry.Instanced->transform().position(), at("Markers/M0").transform().position());
    }
}

TEST_F(LevelsHandlerTest, TheBossOfABossLevelIsAnnouncedInModeOneOnly) {
    json boss_pair = level({objective("Kill", {soldier("M0"), soldier("M1")})});
    json plain_pair = boss_pair;
    boss_pair["Boss"] = true;
    std::map<int, json> all;
    for (int i = 0; i < 20; ++i) all[i] = i == 4 || i == 9 ? boss_pair : plain_pair;
    const json levels = level_table(all);
    for (int index = 0; index < 20; ++index) {
        for (Mode mode : {Mode::First, Mode::Second}) {
            SCOPED_TRACE("index " + std::to_string(index) + " mode " +
                         std::to_string(static_cast<int>(mode)));
            play(levels, index, mode);
            sequencer().InitObjectiveMech();  // places the first: no announcement yet
            EXPECT_FALSE(active("Canvas/BossMessage"));
            LevelsHandler::enemiesCheck = 1;  // the first is dead; the last comes now
            sequencer().InitObjectiveMech();
            const bool boss = mode == Mode::First && (index == 4 || index == 9);
            EXPECT_EQ(active("Canvas/BossMessage"), boss);
            if (!boss) continue;
            EXPECT_EQ(text("Canvas/BossMessage"), "Boss Enemy is Here Go and kill Him");
            run_for(5.95);
            EXPECT_TRUE(active("Canvas/BossMessage"));
            run_for(0.1);
            EXPECT_FALSE(active("Canvas/BossMessage"));
        }
    }
}

// The fade darkens by one unit of opacity per second of game time, hands over at full darkness
// and clears again: stretched tenfold at time scale 0.1, frozen at 0.
TEST_F(LevelsHandlerTest, FadeAndHandoverFollowGameTime) {
    const json levels = level_table(
        {{10, level({objective("Kill", {soldier("M0")}),
                     objective("Secure", {prop("Props/Crate")},
                               {{"SwitchPlayer", true}, {"PositionRef", "Markers/Spot1"}})})}});
    const struct {
        float scale;
        double seconds_per_phase;  // real seconds to darken, and again to clear
    } cases[] = {{1.0f, 1.0}, {0.1f, 10.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        play(levels, 10, Mode::Second);
        sequencer().InitObjectiveMech();
        sequencer().EnemyKilled();
        EXPECT_EQ(sequencer().Progress, 1);
        EXPECT_TRUE(active("Canvas/Fade"));
        engine->clock().set_time_scale(c.scale);
        run_for(c.seconds_per_phase * 0.95);
        EXPECT_FALSE(active("Props/Crate"));
        EXPECT_EQ(instances("Soldier").size(), 1u);
        EXPECT_NE(at("Player").transform().position(), at("Markers/Spot1").transform().position());
        run_for(c.seconds_per_phase * 0.1);
        EXPECT_TRUE(active("Props/Crate"));
        EXPECT_TRUE(instances("Soldier").empty());
        EXPECT_EQ(at("Player").transform().position(), at("Markers/Spot1").transform().position());
        EXPECT_TRUE(sequencer().fadeOut);
        run_for(c.seconds_per_phase * 0.85);
        EXPECT_TRUE(active("Canvas/Fade"));
        run_for(c.seconds_per_phase * 0.2);
        EXPECT_FALSE(active("Canvas/Fade"));
        EXPECT_FALSE(sequencer().fading || sequencer().fadeIn || sequencer().fadeOut);
    }

    // At time scale 0 the fade stands where it is, and goes on once time runs again.
    play(levels, 10, Mode::Second);
    sequencer().InitObjectiveMech();
    sequencer().EnemyKilled();
    run_for(0.5);
    engine->clock().set_time_scale(0.0f);
    const float held = at("Canvas/Fade").image()->color.a;
    memory->clear();
    run_for(30.0);
    EXPECT_EQ(at("Canvas/Fade").image()->color.a, held);
    EXPECT_FALSE(active("Props/Crate"));
    // Every frame still writes the opacity it stands at.
    const auto lines = memory->lines();
    ASSERT_EQ(lines.size(), 1800u);
    EXPECT_TRUE(lines.front().starts_with("in: 0.5") || lines.front().starts_with("in: 0.49"))
        << lines.front();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), lines.front()), 1800);
    engine->clock().set_time_scale(1.0f);
    run_for(0.6);
    EXPECT_TRUE(active("Props/Crate"));
}

TEST_F(LevelsHandlerTest, ScriptedBeatsRunAtTheirObjectives) {
    // Six objectives; the first shows four objects that stay when it is done.
    json objects = json::array();
    for (const char* p : {"Props/Crate", "Props/Flag", "Props/Lamp", "Props/Sign"})
        objects.push_back(prop(p, false));
    std::vector<json> six = {objective("Secure", objects)};
    for (int i = 0; i < 5; ++i) six.push_back(objective("Secure"));

    const json every_step =
        json::parse(R"([{"LogCurrent": true}, {"Progress": 1, "LogProgressOne": true}])");
    const json at_one = json::parse(R"([{"Progress": 1, "LogProgressOne": true}])");
    const json again_at_three = json::parse(R"([{"Progress": 3, "ThenProgress": true}])");
    const json hide_then_again =
        json::parse(R"([{"Progress": 2, "Hide": [1], "ThenProgress": true}])");
    const json hide_two = json::parse(R"([{"Progress": 2, "Hide": [2, 3]}])");
    const json hide_one = json::parse(R"([{"Progress": 2, "Hide": [1]}])");
    const struct {
        int level;
        json beats;
        int progress;  // reached by that many Progressed calls
        std::vector<std::string> lines;
        std::vector<std::string> hidden;
        int progress_after_3s;
    } cases[] = {
        {0, every_step, 1, {"Current 1", "Current Progress 1"}, {}, 1},
        {0, every_step, 2, {"Current 1", "Current Progress 1", "Current 2"}, {}, 2},
        {10, every_step, 1, {"Current 1", "Current Progress 1"}, {}, 1},
        {1, at_one, 1, {"Current Progress 1"}, {}, 1},
        {1, at_one, 2, {"Current Progress 1"}, {}, 2},
        {2, again_at_three, 2, {}, {}, 2},
        {2, again_at_three, 3, {}, {}, 4},
        {11, hide_then_again, 2, {}, {"Props/Flag"}, 3},
        {12, hide_then_again, 2, {}, {"Props/Flag"}, 3},
        {13, hide_two, 2, {}, {"Props/Lamp", "Props/Sign"}, 2},
        {14, hide_one, 2, {}, {"Props/Flag"}, 2},
        {14, hide_one, 1, {}, {}, 1},
        {3, json::array(), 3, {}, {}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " progress " +
                     std::to_string(c.progress));
        // Level 5, never played here, logs every step: only the played level's beats run.
        std::map<int, json> all;
        for (int i = 0; i < 20; ++i) all[i] = level(six);
        all[5]["Beats"] = every_step;
        all[c.level]["Beats"] = c.beats;
        const json levels = level_table(all);
        play(levels, c.level, Mode::Second);
        sequencer().InitObjectiveMech();
        memory->clear();
        for (int i = 0; i < c.progress; ++i) sequencer().Progressed();
        std::vector<std::string> beats;
        for (const std::string& line : memory->lines())
            if (line.starts_with("Current")) beats.push_back(line);
        EXPECT_EQ(beats, c.lines);
        for (const char* p : {"Props/Crate", "Props/Flag", "Props/Lamp", "Props/Sign"}) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), p) != c.hidden.end();
            EXPECT_EQ(active(p), !hidden) << p;
        }
        run_for(2.95);
        EXPECT_EQ(sequencer().Progress, c.progress);
        run_for(0.1);
        EXPECT_EQ(sequencer().Progress, c.progress_after_3s);
    }
}

// While the view is dark the new objective is current but its enemies are not counted yet: a
// kill then advances once more; after the handover kills count against the new objective.
TEST_F(LevelsHandlerTest, KillsDuringAFade) {
    const json levels = level_table(
        {{10, level({objective("Kill", {soldier("M0")}),
                     objective("Kill", {soldier("M1"), soldier("M2")}),
                     objective("Secure", {prop("Props/Crate")}), objective("Secure")})}});
    play(levels, 10, Mode::Second);
    sequencer().InitObjectiveMech();
    sequencer().EnemyKilled();
    run_for(0.5);
    ASSERT_TRUE(sequencer().fadeIn);
    sequencer().EnemyKilled();
    EXPECT_EQ(sequencer().Progress, 2);
    EXPECT_EQ(sequencer().Enemies, -1);
    EXPECT_TRUE(sequencer().fadeIn);
    finish_fade();
    // The handover went from objective 1 (never placed) to 2; objective 0's soldier was never
    // objective P - 1 of a handover and stays.
    EXPECT_TRUE(active("Props/Crate"));
    ASSERT_EQ(instances("Soldier").size(), 1u);
    EXPECT_EQ(instances("Soldier")[0]->transform().position(),
              at("Markers/M0").transform().position());

    // A Kill objective handed over during the fade-out counts normally.
    play(levels, 10, Mode::Second);
    sequencer().InitObjectiveMech();
    sequencer().EnemyKilled();
    run_for(1.2);
    ASSERT_TRUE(sequencer().fadeOut);
    EXPECT_EQ(sequencer().Enemies, 2);
    sequencer().EnemyKilled();
    EXPECT_EQ(sequencer().Progress, 1);
    EXPECT_EQ(sequencer().Enemies, 1);
}

// Progressed finishing the level removes that objective's marked objects (a never-placed
// template entry loses its marker); EnemyKilled finishing it removes nothing. Neither fades.
TEST_F(LevelsHandlerTest, FinishingTheLastObjective) {
    const json secure_last = level_table(
        {{10, level({objective(
                  "Secure", {prop("Props/Crate"), prop("Props/Flag", false), soldier("M0")})})}});
    const struct {
        Mode mode;
        bool soldier_left;
        bool marker_active;
    } cases[] = {{Mode::Second, false, true}, {Mode::None, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        play(secure_last, 10, c.mode);
        sequencer().InitObjectiveMech();
        if (c.mode == Mode::None) at("Props/Crate").set_active(true);
        sequencer().Progressed();
        frames(1);
        EXPECT_EQ(sequencer().Progress, 1);
        EXPECT_FALSE(sequencer().fading);
        EXPECT_FALSE(active("Canvas/Fade"));
        EXPECT_FALSE(active("Props/Crate"));
        EXPECT_EQ(active("Props/Flag"), c.mode == Mode::Second);
        EXPECT_EQ(!instances("Soldier").empty(), c.soldier_left);
        EXPECT_EQ(active("Markers/M0"), c.marker_active);
    }

    const json kill_last =
        level_table({{10, level({objective("Kill", {soldier("M0"), prop("Guards/Guard0")})})}});
    play(kill_last, 10, Mode::Second);
    sequencer().InitObjectiveMech();
    sequencer().EnemyKilled();
    sequencer().EnemyKilled();
    frames(1);
    EXPECT_EQ(sequencer().Progress, 1);
    EXPECT_FALSE(sequencer().fading);
    EXPECT_EQ(instances("Soldier").size(), 1u);
    EXPECT_TRUE(active("Guards/Guard0"));
}

// Kills reported while the current objective is not a Kill objective, or after the last
// objective, change nothing and never reach past the objective list.
TEST_F(LevelsHandlerTest, KillsOutsideAKillObjectiveChangeNothing) {
    const json levels = level_table({{10, level({objective("Secure"), objective("Rescue"),
                                                 objective("Kill", {prop("Guards/Guard0")})})}});
    play(levels, 10, Mode::Second);
    sequencer().InitObjectiveMech();
    sequencer().Enemies = 4;
    for (int progress : {0, 1, 3, 7}) {
        SCOPED_TRACE(progress);
        sequencer().Progress = progress;
        sequencer().EnemyKilled();
        sequencer().PauseEnemies();
        sequencer().ResumeEnemies();
        EXPECT_EQ(sequencer().Progress, progress);
        EXPECT_EQ(sequencer().Enemies, 4);
        EXPECT_FALSE(sequencer().fading);
    }
    sequencer().OutOfViewProcess();  // a handover with nothing either side of it
    EXPECT_EQ(sequencer().Progress, 7);
}

// Back at the first objective before the fade's handover (the mechanism restarted, or
// PreObjective): there is no finished objective before it, and its objects are not placed twice.
TEST_F(LevelsHandlerTest, AHandoverBackAtTheFirstObjectiveChangesNothing) {
    const json levels = level_table({{10, level({objective("Kill", {soldier("M0")}),
                                                 objective("Secure", {prop("Props/Crate")})})}});
    play(levels, 10, Mode::Second);
    sequencer().InitObjectiveMech();
    sequencer().EnemyKilled();
    ASSERT_TRUE(sequencer().fading);
    sequencer().PreObjective();
    finish_fade();
    EXPECT_EQ(sequencer().Progress, 0);
    EXPECT_EQ(instances("Soldier").size(), 1u);
    EXPECT_FALSE(active("Props/Crate"));
    EXPECT_FALSE(active("Canvas/Fade"));
}

TEST_F(LevelsHandlerTest, PausingEnemiesTogglesAKillObjectivesMarkedObjects) {
    const json levels = level_table(
        {{10, level({objective("Kill", {prop("Guards/Guard0"), prop("Guards/Guard1", false)})})}});
    play(levels, 10, Mode::Second);
    sequencer().InitObjectiveMech();
    sequencer().PauseEnemies();
    EXPECT_FALSE(active("Guards/Guard0"));
    EXPECT_TRUE(active("Guards/Guard1"));
    sequencer().ResumeEnemies();
    EXPECT_TRUE(active("Guards/Guard0"));
}

TEST_F(LevelsHandlerTest, WakingPicksLevelAndMovesPlayerForTheFirstObjective) {
    const json levels = level_table(
        {{12, level({objective("Secure", {prop("Props/Crate"), prop("Props/Flag")},
                               {{"SwitchPlayer", true}, {"PositionRef", "Markers/Spot2"}})})}});
    play(levels, 12, Mode::Second);
    EXPECT_EQ(sequencer().currentLevel, 12);
    EXPECT_EQ(LevelsHandler::countEnemies, 2);
    EXPECT_FALSE(sequencer().Started);
    EXPECT_EQ(at("Player").transform().position(), at("Markers/Spot2").transform().position());
    const auto lines = memory->lines();
    const auto from = std::find(lines.begin(), lines.end(), "check level12");
    ASSERT_NE(from, lines.end());
    EXPECT_EQ(std::vector<std::string>(from, from + 4),
              (std::vector<std::string>{"check level12", "positionSpot2 (-8.00, 0.00, 20.00)",
                                        "hello", "2"}));
}

// An index the table has no level for is reported once; the sequencer then places nothing.
TEST_F(LevelsHandlerTest, ALevelWithoutLevelDataIsReportedAndPlacesNothing) {
    play(level_table({}), 25, Mode::Second);
    EXPECT_TRUE(
        logged("Vandor_Scene: object \"Level\", component LevelsHandler, field "
               "AllObjectives[25]: no level for level index 25 (the table has 20); "
               "nothing will be placed"));
    sequencer().InitObjectiveMech();
    sequencer().EnemyKilled();
    sequencer().Progressed();
    frames(2);
    EXPECT_EQ(sequencer().Progress, 1);
    EXPECT_EQ(sequencer().Enemies, 0);
    EXPECT_FALSE(sequencer().fading);
}

TEST_F(LevelsHandlerTest, TheHighlightedLineShowsFromATenthToThreeSeconds) {
    play(level_table({}), 4, Mode::Second);
    sequencer().settextontext("");
    EXPECT_EQ(text("Canvas/Checkpoint/Text"), "");
    sequencer().settextontext("Checkpoint reached");
    EXPECT_EQ(text("Canvas/Checkpoint/Text"), "Checkpoint reached");
    run_for(0.05);
    EXPECT_FALSE(active("Canvas/Checkpoint"));
    run_for(0.1);
    EXPECT_TRUE(active("Canvas/Checkpoint"));
    run_for(2.8);
    EXPECT_TRUE(active("Canvas/Checkpoint"));
    run_for(0.1);
    EXPECT_FALSE(active("Canvas/Checkpoint"));
}

}  // namespace
}  // namespace vandor::testing
