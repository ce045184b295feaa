#include <gtest/gtest.h>

#include "../mission/mission_fixture.hpp"
#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/hit_zone.hpp"
#include "platform/audio.hpp"

namespace vandor::testing {
namespace {

class HitZoneTest : public MissionTest {
  protected:
    // One soldier (100 hit points, head zone twice as hard) in play, 100 coins stored.
    void SetUp() override {
        prefs->set_int("Coins", 100);
        play(level_table({{10, level({objective("Kill", {soldier("M0")})})}}), 10, Mode::Second);
        sequencer().InitObjeiveMech();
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

}  // namespace
}  // namespace vandor::testing
