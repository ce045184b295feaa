#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "../mission/mission_fixture.hpp"
#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/ragdoll.hpp"

namespace vandor::testing {
namespace {

class EnemyDamageTest : public MissionTest {
  protected:
    static EnemyDamage& enemy(GameObject& o) { return *o.get_component<EnemyDamage>(); }
    EnemyDamage& soldier_at(std::size_t i) { return enemy(*instances("Soldier").at(i)); }
    static bool ragdolled(GameObject& o) {
        return o.find_child("Limbs/Torso")->active_self() && !o.find_child("Body")->active_self();
    }
    static bool kill_camera_on(GameObject& o) {
        return o.find_child("RotateCamera")->active_in_hierarchy();
    }
};

// Level 10 in mode 2 with two soldiers (ragdolls) and a guard (none) to kill.
const json kMixedSquad = level_table(
    {{10, level({objective("Kill", {soldier("M0"), prop("Guards/Guard0"), soldier("M1")})})}});

TEST_F(EnemyDamageTest, EveryDeathReachesTheSequencerOnlyPlainOnesLogALine) {
    const struct {
        const char* name;
        bool guard;
        DeathPath path;
        bool ragdoll;
    } cases[] = {
        {"soldier, ragdoll", false, DeathPath::Ragdoll, true},
        {"soldier, plain", false, DeathPath::Plain, false},
        {"guard, ragdoll asked", true, DeathPath::Ragdoll, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        play(kMixedSquad, 10, Mode::Second);
        sequencer().InitObjectiveMech();
        GameObject& target = c.guard ? at("Guards/Guard0") : *instances("Soldier")[0];
        memory->clear();
        EXPECT_TRUE(enemy(target).take_damage(100.0f, c.path));
        EXPECT_EQ(sequencer().Enemies, 2);
        EXPECT_EQ(logged("Enemy killedddddd"), !c.ragdoll);
        if (!c.guard) {
            EXPECT_EQ(ragdolled(target), c.ragdoll);
        }
        EXPECT_EQ(EnemyDamage::live_enemies(*engine).size(), 2u);
    }
}

TEST_F(EnemyDamageTest, OnlyTheHitThatTakesTheLastHitPointsKills) {
    play(kMixedSquad, 10, Mode::Second);
    sequencer().InitObjectiveMech();
    EnemyDamage& first = soldier_at(0);
    EXPECT_FALSE(first.take_damage(60.0f));
    EXPECT_EQ(sequencer().Enemies, 3);
    EXPECT_TRUE(first.take_damage(40.0f));  // exactly 0 is dead
    EXPECT_EQ(sequencer().Enemies, 2);
    EXPECT_FALSE(first.take_damage(10.0f));
    EXPECT_EQ(sequencer().Enemies, 2);
    EXPECT_FALSE(first.alive());
}

TEST_F(EnemyDamageTest, ARagdollNeedsTwoLimbs) {
    const struct {
        std::vector<const char*> limbs;
        bool ragdoll;
    } cases[] = {{{}, false}, {{"Props/Crate"}, false}, {{"Props/Crate", "Props/Flag"}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limbs.size());
        play(kMixedSquad, 10, Mode::Second);
        GameObject& guard = at("Guards/Guard1");
        guard.set_active(true);
        auto& ragdoll = guard.add_component<Ragdoll>();
        for (const char* limb : c.limbs) ragdoll.bodies.emplace_back(&at(limb));
        memory->clear();
        enemy(guard).take_damage(100.0f);
        EXPECT_EQ(logged("Enemy killedddddd"), !c.ragdoll);
        EXPECT_EQ(ragdoll.active(), c.ragdoll);
        EXPECT_EQ(active("Props/Crate"), c.ragdoll);
    }
}

// The kill camera runs on the frame after the ragdoll took over, once, for the last enemy of the
// objective by the sequencer's counts; in mode 2 enemiesCheck stays 0.
TEST_F(EnemyDamageTest, TheKillCameraFollowsTheLastRagdollDeath) {
    const struct {
        int enemies_check;
        int count_enemies;
        DeathPath path;
        bool camera;
    } cases[] = {
        {0, 0, DeathPath::Ragdoll, true},  {0, 1, DeathPath::Ragdoll, true},
        {0, 2, DeathPath::Ragdoll, false}, {1, 2, DeathPath::Ragdoll, true},
        {3, 2, DeathPath::Ragdoll, true},  {0, 1, DeathPath::Plain, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.enemies_check) + " of " + std::to_string(c.count_enemies));
        play(kMixedSquad, 10, Mode::Second);
        sequencer().InitObjectiveMech();
        LevelsHandler::enemiesCheck = c.enemies_check;
        LevelsHandler::countEnemies = c.count_enemies;
        GameObject& target = *instances("Soldier")[0];
        enemy(target).take_damage(100.0f, c.path);
        EXPECT_FALSE(kill_camera_on(target));
        EXPECT_FLOAT_EQ(engine->clock().time_scale(), 1.0f);
        frames(1);
        EXPECT_EQ(kill_camera_on(target), c.camera);
        EXPECT_FLOAT_EQ(engine->clock().time_scale(), c.camera ? 0.1f : 1.0f);
        EXPECT_EQ(LevelsHandler::enemiesCheck, c.enemies_check);  // no stepping in mode 2
        engine->clock().set_time_scale(1.0f);
        frames(1);
        EXPECT_FLOAT_EQ(engine->clock().time_scale(), 1.0f);
    }
}

// Mode 1: each ragdoll death brings the next enemy of the first objective; the fifth and last
// one's death runs the kill camera. The restart keeps the sequence on the first objective.
TEST_F(EnemyDamageTest, ModeOneStepsThroughTheFirstObjectiveOneEnemyAtATime) {
    const json squad =
        level_table({{3, level({objective("Kill", {soldier("M0"), soldier("M1"), soldier("M2"),
                                                   soldier("M3"), soldier("M4")}),
                                objective("Secure", {prop("Props/Crate")})})}});
    play(squad, 3, Mode::First);
    sequencer().InitObjectiveMech();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto live = EnemyDamage::live_enemies(*engine);
        ASSERT_EQ(live.size(), 1u);
        GameObject& target = live[0]->game_object();
        EXPECT_EQ(target.transform().position(),
                  at("Markers/M" + std::to_string(i)).transform().position());
        memory->clear();
        live[0]->take_damage(100.0f);
        frames(1);
        EXPECT_EQ(LevelsHandler::enemiesCheck, i + 1);
        EXPECT_EQ(memory->lines().back(), "5");
        EXPECT_TRUE(logged(std::to_string(i + 1)));
        EXPECT_EQ(sequencer().Progress, 0);
        EXPECT_EQ(sequencer().Enemies, 5);
        EXPECT_EQ(kill_camera_on(target), i == 4);
        EXPECT_EQ(EnemyDamage::live_enemies(*engine).size(), i == 4 ? 0u : 1u);
    }
    EXPECT_FLOAT_EQ(engine->clock().time_scale(), 0.1f);
    EXPECT_EQ(instances("Soldier").size(), 5u);

    // A plain death brings no next enemy.
    play(squad, 3, Mode::First);
    sequencer().InitObjectiveMech();
    EnemyDamage::live_enemies(*engine)[0]->take_damage(100.0f, DeathPath::Plain);
    frames(2);
    EXPECT_EQ(LevelsHandler::enemiesCheck, 0);
    EXPECT_TRUE(EnemyDamage::live_enemies(*engine).empty());
}

// Mode 1, a first objective of one enemy with more to follow: its death starts a fade and the
// restart puts the sequence back on the first objective before the handover, which then hands
// nothing over; the dead enemy is not placed again.
TEST_F(EnemyDamageTest, ModeOneLoneEnemyRestartsBeforeTheHandover) {
    const json lone = level_table({{1, level({objective("Kill", {soldier("M0")}),
                                              objective("Secure", {prop("Props/Crate")})})}});
    play(lone, 1, Mode::First);
    sequencer().InitObjectiveMech();
    EnemyDamage::live_enemies(*engine)[0]->take_damage(100.0f);
    EXPECT_EQ(sequencer().Progress, 1);
    EXPECT_TRUE(sequencer().fading);
    frames(1);
    EXPECT_EQ(sequencer().Progress, 0);
    EXPECT_FLOAT_EQ(engine->clock().time_scale(), 0.1f);
    run_for(25.0);  // both halves of the fade at a tenth of the speed
    EXPECT_FALSE(sequencer().fading);
    EXPECT_FALSE(active("Canvas/Fade"));
    EXPECT_FALSE(active("Props/Crate"));
    EXPECT_EQ(instances("Soldier").size(), 1u);
    EXPECT_TRUE(EnemyDamage::live_enemies(*engine).empty());
    EXPECT_EQ(sequencer().Progress, 0);
    EXPECT_EQ(sequencer().Enemies, 1);
}

// The kill tally hears of a ragdoll death before the sequencer does, and of a plain death not at
// all: at the moment the sequencer's beat for the finished objective is written, the tally has
// counted (or not) already.
TEST_F(EnemyDamageTest, TheKillTallyCountsARagdollDeathBeforeTheSequencer) {
    struct KillsWhenTheSequencerHears : LogSink {
        std::function<int()> kills;
        std::optional<int> seen;
        void write(std::string_view line) override {
            if (line == "Current 1") seen = kills();
        }
    };
    json beat_level = level({objective("Kill", {soldier("M0")})});
    beat_level["Beats"] = json::parse(R"([{"LogCurrent": true}])");
    const json lone = level_table({{10, beat_level}});
    for (const DeathPath path : {DeathPath::Ragdoll, DeathPath::Plain}) {
        const bool ragdoll = path == DeathPath::Ragdoll;
        SCOPED_TRACE(ragdoll ? "ragdoll" : "plain");
        play(lone, 10, Mode::Second);
        sequencer().InitObjectiveMech();
        tally().levelStart();  // the target: one kill
        auto order = std::make_shared<KillsWhenTheSequencerHears>();
        order->kills = [this] { return tally().killEnemies; };
        log.add_sink(order);
        soldier_at(0).take_damage(100.0f, path);
        log.remove_sink(order.get());
        ASSERT_TRUE(order->seen);
        EXPECT_EQ(*order->seen, ragdoll ? 1 : 0);
        EXPECT_EQ(tally().killEnemies, ragdoll ? 1 : 0);
    }
}

// Without a kill tally in the scene the death still reaches the sequencer, and says why it was
// not counted.
TEST_F(EnemyDamageTest, ADeathWithoutAKillTallyStillReachesTheSequencer) {
    play(kMixedSquad, 10, Mode::Second);
    sequencer().InitObjectiveMech();
    engine->destroy(at("Tally"));
    frames(1);
    soldier_at(0).take_damage(100.0f);
    EXPECT_EQ(sequencer().Enemies, 2);
    EXPECT_TRUE(
        logged("Enemy \"Soldier\": Level_Manager.Inatance is not set; the kill is not "
               "counted"));
}

}  // namespace
}  // namespace vandor::testing
