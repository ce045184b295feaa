#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../mission/mission_fixture.hpp"
#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/hit_zone.hpp"
#include "fps-kit/kill_listener.hpp"
#include "fps-kit/ragdoll.hpp"
#include "platform/audio.hpp"

namespace vandor::testing {
namespace {

class HitZoneTest : public MissionTest {
  protected:
    // One soldier (100 hit points, head zone twice as hard) in play, 100 coins stored.
    void SetUp() override {
        prefs->set_int("Coins", 100);
        play(level_table({{10, level({objective("Kill", {soldier("M0")})})}}), 10, Mode::Second);
        sequencer().InitObjectiveMech();
        target = instances("Soldier").at(0);
    }
    HitZone& zone(const char* name) { return *target->find_child(name)->get_component<HitZone>(); }
    static Hit player_shot(float damage, float distance) {
        Hit hit;
        hit.damage = damage;
        hit.distance = distance;
        hit.by_player = true;
        return hit;
    }
    bool ding_played() {
        const auto& voices = target->find_child("Head")->get_component<AudioSource>()->voices();
        return std::any_of(voices.begin(), voices.end(),
                           [](const Voice& v) { return v.clip && v.clip->name == "headshot"; });
    }

    GameObject* target = nullptr;
};

// The kill itself pays 50 with the kill tally (a ragdoll death); the head shot 50 more.
TEST_F(HitZoneTest, AHeadShotKillPaysFiftyThroughTheCoinProtocol) {
    zone("Head").take_hit(player_shot(50.0f, 5.0f));
    EXPECT_FALSE(target->get_component<EnemyDamage>()->alive());
    EXPECT_EQ(prefs->get_int("Coins"), 200);
    EXPECT_EQ(text("Canvas/Coins"), "200");
    EXPECT_TRUE(ding_played());
}

TEST_F(HitZoneTest, OnlyAPlayersCloseNonExplosiveFatalHitOnTheHeadPays) {
    const struct {
        const char* name;
        const char* zone;
        float damage;
        float distance;
        bool by_player;
        bool explosive;
        bool pays;
        int coins;  // the kill tally pays 50 for every fatal hit
    } cases[] = {
        {"just inside the range", "Head", 50, 14.99f, true, false, true, 200},
        {"at the range", "Head", 50, 15, true, false, false, 150},
        {"an explosion", "Head", 50, 5, true, true, false, 150},
        {"not the player", "Head", 50, 5, false, false, false, 150},
        {"not fatal", "Head", 10, 5, true, false, false, 100},
        {"the body", "Chest", 100, 5, true, false, false, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Hit hit = player_shot(c.damage, c.distance);
        hit.by_player = c.by_player;
        hit.explosive = c.explosive;
        zone(c.zone).take_hit(hit);
        EXPECT_EQ(prefs->get_int("Coins"), c.coins);
        EXPECT_EQ(text("Canvas/Coins"), std::to_string(c.coins));
        EXPECT_EQ(ding_played(), c.pays);
    }
}

TEST_F(HitZoneTest, EachHeadZonePaysOnce) {
    zone("Head").take_hit(player_shot(10.0f, 5.0f));  // 20 off: alive, nothing paid
    EXPECT_EQ(target->get_component<EnemyDamage>()->hit_points, 80.0f);
    EXPECT_EQ(prefs->get_int("Coins"), 100);
    zone("Head").take_hit(player_shot(40.0f, 5.0f));  // the fatal one pays, with the kill
    zone("Head").take_hit(player_shot(40.0f, 5.0f));
    EXPECT_EQ(prefs->get_int("Coins"), 200);
    EXPECT_EQ(sequencer().Enemies, 0);  // one death only
}

// Stands in for the mission's listener while it lives, writing down what the kit reports: each
// call, what the kill says, and whether the ragdoll had taken over by then.
class KillRecorder final : public KillListener {
  public:
    KillRecorder() : mission_(InstalledKillListener::get()) {
        InstalledKillListener::install(*this);
    }
    ~KillRecorder() override {
        if (mission_) InstalledKillListener::install(*mission_);
    }

    void enemy_appeared(EnemyDamage& enemy) override {
        calls.push_back("appeared " + state(enemy));
    }
    void kill_counted(const Kill& kill) override { calls.push_back("counted " + describe(kill)); }
    void enemy_killed(const Kill& kill) override { calls.push_back("killed " + describe(kill)); }
    void ragdoll_settled(EnemyDamage& enemy) override {
        calls.push_back("settled " + state(enemy));
    }
    void head_shot(EnemyDamage& enemy, const Hit& hit) override {
        calls.push_back("head shot " + state(enemy) + (hit.by_player ? " by player" : ""));
    }

    std::vector<std::string> calls;

  private:
    static std::string state(EnemyDamage& enemy) {
        const Ragdoll* ragdoll = enemy.game_object().get_component<Ragdoll>();
        return ragdoll && ragdoll->active() ? "limp" : "standing";
    }
    static std::string describe(const Kill& kill) {
        std::string text = kill.kind == KillKind::Counted ? "counted-kind" : "plain-kind";
        if (kill.by_player) text += " by player";
        if (kill.head_shot) text += " head shot";
        if (kill.hit) text += " damage " + std::to_string(static_cast<int>(kill.hit->damage));
        return text + " " + state(kill.victim);
    }

    KillListener* mission_;
};

// What a death reports and in which order: a counted kill before the ragdoll takes over, every
// death once it fell, the head shot after the death's calls, the settled ragdoll a frame later.
TEST_F(HitZoneTest, EachDeathIsReportedInOrderWithWhatTheKillWas) {
    Hit blast = player_shot(50.0f, 5.0f);
    blast.explosive = true;
    Hit enemy_fire = player_shot(100.0f, 5.0f);
    enemy_fire.by_player = false;
    const struct {
        const char* name;
        const char* zone;  // none: a plain death without a hit
        Hit hit;
        std::vector<std::string> calls;
    } cases[] = {
        {"a head shot",
         "Head",
         player_shot(50.0f, 5.0f),
         {"counted counted-kind by player head shot damage 50 standing",
          "killed counted-kind by player head shot damage 50 limp", "head shot limp by player",
          "settled limp"}},
        {"a body shot",
         "Chest",
         player_shot(100.0f, 5.0f),
         {"counted counted-kind by player damage 100 standing",
          "killed counted-kind by player damage 100 limp", "settled limp"}},
        {"a blast on the head",
         "Head",
         blast,
         {"counted counted-kind by player damage 50 standing",
          "killed counted-kind by player damage 50 limp", "settled limp"}},
        {"not the player's",
         "Head",
         enemy_fire,
         {"counted counted-kind damage 100 standing", "killed counted-kind damage 100 limp",
          "settled limp"}},
        {"a plain death", nullptr, Hit{}, {"killed plain-kind standing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        KillRecorder recorder;
        if (c.zone)
            zone(c.zone).take_hit(c.hit);
        else
            target->get_component<EnemyDamage>()->take_damage(100.0f, DeathPath::Plain);
        frames(2);
        EXPECT_EQ(recorder.calls, c.calls);
    }
}

// A head zone of an enemy already down still pays its one head shot, with no second death.
TEST_F(HitZoneTest, AHeadShotOnAFallenEnemyIsReportedWithoutADeath) {
    KillRecorder recorder;
    zone("Chest").take_hit(player_shot(100.0f, 5.0f));
    frames(1);
    recorder.calls.clear();
    zone("Head").take_hit(player_shot(10.0f, 5.0f));
    zone("Head").take_hit(player_shot(10.0f, 5.0f));
    frames(1);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"head shot limp by player"});
}

}  // namespace
}  // namespace vandor::testing
