/*
 * Checks the limits that make the bot play like a person: what it can see, how late it reacts, how
 * fast it turns and how far off it aims. The PlayerSightRules tests call the rules directly with
 * made-up points and times, without an engine. The WeaponTest ones run a scene frame by frame,
 * first with PlayerSenses alone and then with a Gunner that owns its senses. In those loops the
 * bot looks or steps before the frame runs, so times and views are read from before the frame
 * moves them on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "../fps-kit/weapon_fixture.hpp"
#include "autoplay/gunner.hpp"
#include "autoplay/player_senses.hpp"
#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/player_controller.hpp"

namespace vandor::testing {
namespace {

using nlohmann::json;

// The made-up clock of the rule tests advances by this step; at 360 degrees a second it allows a
// turn of 6 degrees.
constexpr double kFrame = 1.0 / 60.0;

json enemy_at(const json& position) {
    return {
        {"name", "Enemy"},
        {"transform", {{"position", position}}},
        {"components", {{{"type", "EnemyDamage"}}}},
        {"children",
         {{{"name", "Body"},
           {"components", {{{"type", "Collider"}}, {{"type", "HitZone"}, {"zone", "Body"}}}}}}}};
}

json wall_at(const json& position) {
    return {{"name", "Wall"},
            {"transform", {{"position", position}}},
            {"components", {{{"type", "Collider"}, {"size", {8, 6, 0.5}}}}}};
}

// Zero looks along +z and +x is at 90. The result jumps from 180 to -180 behind, so differences
// between two yaws must be wrapped.
float yaw_degrees(const Vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

TEST(PlayerSightRules, TheViewTakesInOnlyWhatThePictureShows) {
    // A 60 degree tall picture, 16:9 wide: about 46 degrees to each side, 30 up and down.
    const ViewCone view{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 60.0f, 16.0f / 9.0f};
    struct Case {
        Vec3 point;
        bool shown;
    };
    // At depth 10 the picture reaches 10 * tan(30) = 5.77 up and 5.77 * 16 / 9 = 10.26 aside, so 9
    // and 5 fall inside while 11 and 7 fall outside.
    for (const Case c : {Case{{0, 0, 10}, true}, Case{{0, 0, -10}, false},  // behind
                         Case{{9, 0, 10}, true},       // 42 degrees aside: inside the wide picture
                         Case{{11, 0, 10}, false},     // 48 degrees aside
                         Case{{0, 5, 10}, true},       // 27 degrees up
                         Case{{0, 7, 10}, false},      // 35 degrees up: above the top edge
                         Case{{-30, 0, 1}, false}}) {  // almost straight to the left
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{c.point.x, c.point.y, c.point.z}));
        EXPECT_EQ(in_view(view, c.point), c.shown);
    }
}

TEST(PlayerSightRules, ASightingIsTakenInAfterTheReactionDelayWhileInView) {
    ReactionClock clock(3);
    // Stays negative if the sighting is never noticed, which then fails the lower bound below.
    double noticed_at = -1.0;
    for (double t = 0.0; t < 1.0 && noticed_at < 0.0; t += kFrame)
        if (clock.noticed(1, true, t)) noticed_at = t;
    EXPECT_GE(noticed_at, ReactionClock::kMinimumSeconds);
    // The clock is asked once a frame, so the answer may come up to a frame after the delay has
    // run out.
    EXPECT_LE(noticed_at, ReactionClock::kMinimumSeconds + ReactionClock::kSpreadSeconds + kFrame);
    // Out of view and back: a new sighting, with its own delay.
    EXPECT_FALSE(clock.noticed(1, false, 1.0));
    EXPECT_FALSE(clock.noticed(1, true, 1.0 + kFrame));
    // This is two frames short of the minimum delay counted from the new sighting, so it must fail
    // whatever delay was drawn. A clock still counting from the first sighting would already say
    // yes.
    EXPECT_FALSE(clock.noticed(1, true, 1.0 + ReactionClock::kMinimumSeconds - kFrame));
}

TEST(PlayerSightRules, ATurnIsHeldTo360DegreesASecondInItsOwnDirection) {
    struct Case {
        Vec2 wanted;
        Vec2 turned;
    };
    // The limit applies to the length of the turn, not to each axis: (-30, 40) is 50 long and is
    // scaled by 6 / 50 to (-3.6, 4.8).
    for (const Case c : {Case{{2.0f, -1.0f}, {2.0f, -1.0f}},  // within a frame's reach
                         Case{{90.0f, 0.0f}, {6.0f, 0.0f}}, Case{{-30.0f, 40.0f}, {-3.6f, 4.8f}}}) {
        const Vec2 turned = limit_turn(c.wanted, kFrame, kMaxTurnDegreesPerSecond);
        EXPECT_NEAR(turned.x, c.turned.x, 1e-3f);
        EXPECT_NEAR(turned.y, c.turned.y, 1e-3f);
    }
}

TEST(PlayerSightRules, TheAimLandsOffAndSettlesToATremor) {
    AimError error(11);
    float first_sum = 0.0f, settled_sum = 0.0f;
    // One error is random, so only the mean over many targets is checked. Targets come 10 s apart,
    // leaving each sample at 2 s well before the next flick.
    for (int target = 0; target < 200; ++target) {
        const double t = target * 10.0;
        error.new_target(t);
        first_sum += glm::length(error.at(t));
        settled_sum += glm::length(error.at(t + 2.0));
    }
    // Rayleigh means: about 1.25 spreads at the flick, 1.25 tremor spreads once settled.
    EXPECT_NEAR(first_sum / 200.0f, 1.25f * AimError::kFlickDegrees, 0.5f);
    // The bound is looser than the expected 1.25, leaving room for a remnant of the flick.
    EXPECT_LT(settled_sum / 200.0f, 2.0f * AimError::kTremorDegrees);
}

// The bot sees an enemy only inside its view and in line of sight, after its reaction delay.
TEST_F(WeaponTest, TheHumanBotSeesOnlyWhatIsInViewAndInLineOfSight) {
    struct Case {
        const char* name;
        json enemy;
        bool wall;
        bool seen;
    };
    const Case cases[] = {
        {"open, ahead", {0, 1.7, 15}, false, true},
        {"behind a wall", {0, 1.7, 15}, true, false},
        {"behind the player", {0, 1.7, -15}, false, false},
        {"beside, outside the view", {15, 1.7, 1}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json extra = json::array({enemy_at(c.enemy)});
        if (c.wall) extra.push_back(wall_at({0, 1.7, 8}));
        play_loadout(shop_guns(), extra);
        frames(1);
        PlayerController& player = component<PlayerController>("Player");
        EnemyDamage& enemy = component<EnemyDamage>("Enemy");
        PlayerSenses senses(*engine, 5);
        std::optional<double> seen_after;
        const double start = engine->clock().time();
        // An enemy that must stay unseen is looked for during all 60 frames; a visible one ends
        // the loop at its first sighting.
        for (int frame = 0; frame < 60 && !seen_after; ++frame) {
            senses.look(player);
            if (senses.sees(enemy)) seen_after = engine->clock().time() - start;
            frames(1);
        }
        // A mismatch ends the test here, so the value read below is present.
        ASSERT_EQ(seen_after.has_value(), c.seen);
        if (c.seen) {
            // The margin absorbs rounding from subtracting two clock times.
            EXPECT_GE(*seen_after, ReactionClock::kMinimumSeconds - 1e-6);
        }
    }
}

// Over cover that hides its body, an enemy shows its head: the bot sees it there and aims at it.
TEST_F(WeaponTest, TheHumanBotAimsAtTheHeadItSeesOverCover) {
    json enemy = {{"name", "Enemy"},
                  {"transform", {{"position", {0, 1.0, 15}}}},
                  {"components", {{{"type", "EnemyDamage"}}}},
                  {"children",
                   {{{"name", "Body"},
                     {"components",
                      {{{"type", "Collider"}, {"size", {0.6, 1.2, 0.4}}},
                       {{"type", "HitZone"}, {"zone", "Body"}}}}},
                    {{"name", "Head"},
                     {"transform", {{"position", {0, 0.85, 0}}}},
                     {"components",
                      {{{"type", "Collider"}, {"size", {0.3, 0.3, 0.3}}},
                       {{"type", "HitZone"}, {"zone", "Head"}}}}}}}};
    // The wall's top is at 0.775 + 1.55 / 2 = 1.55. The body's centre is at 1.0, and the head,
    // centred at 1.0 + 0.85 = 1.85, starts at 1.70. From an eye at height 1.7 and z 0, the line to
    // the body's centre meets the wall at about 1.33, while the line to the head passes over it.
    json low_wall = {{"name", "Wall"},
                     {"transform", {{"position", {0, 0.775, 8}}}},
                     {"components", {{{"type", "Collider"}, {"size", {8, 1.55, 0.5}}}}}};
    play_loadout(shop_guns(), json::array({enemy, low_wall}));
    frames(1);
    const PlayerController& player = component<PlayerController>("Player");
    EnemyDamage& target = component<EnemyDamage>("Enemy");
    PlayerSenses senses(*engine, 5);
    // Half a second of looking has to outlast the reaction delay, or the sighting below is not
    // there yet.
    for (int frame = 0; frame < 30; ++frame) {
        senses.look(player);
        frames(1);
    }
    ASSERT_TRUE(senses.sees(target));
    // The tolerance tells the head at 1.85 from the body's centre at 1.0, so believing in the
    // enemy's root position would fail.
    EXPECT_NEAR(senses.believed_position(target).y, at("Enemy/Head").transform().position().y,
                0.01f);
}

// Shown an enemy, the bot fires only after its reaction delay, never turns faster than 360 degrees
// a second, and shoots with the enemy under its crosshair.
TEST_F(WeaponTest, TheHumanBotReactsLateAndTurnsAtAPlayersPace) {
    // Straight ahead tests the reaction alone; 40 degrees adds a turn that takes at least 7 frames
    // at 6 degrees each.
    for (const float bearing_degrees : {0.0f, 40.0f}) {
        SCOPED_TRACE(bearing_degrees);
        const float distance = 15.0f;
        const float bearing = glm::radians(bearing_degrees);
        play_loadout(shop_guns(), json::array({enemy_at({distance * std::sin(bearing), 1.7,
                                                         distance * std::cos(bearing)})}));
        frames(1);
        const PlayerController& player = component<PlayerController>("Player");
        Gunner bot(*engine, std::make_unique<PlayerSenses>(*engine, 9));
        float yaw = yaw_degrees(player.view_direction());
        std::optional<double> first_shot;
        float yaw_at_shot = 0.0f;
        float fastest = 0.0f;
        const double start = engine->clock().time();
        for (int frame = 0; frame < 45; ++frame) {
            bot.step();
            // Read between the bot's step and the frame, while yaw still holds the view the bot
            // had when it pressed fire.
            if (engine->input().fire && !first_shot) {
                first_shot = engine->clock().time() - start;
                yaw_at_shot = yaw;
            }
            frames(1);
            engine->input().clear_frame();
            // Released by hand each frame, so fire found set after the next step was pressed in
            // that step.
            engine->input().fire = false;
            const float now_yaw = yaw_degrees(player.view_direction());
            // The remainder folds the change into -180 to 180: going from 179 to -179 counts as 2
            // degrees, not 358.
            fastest = std::max(fastest, std::abs(std::remainder(now_yaw - yaw, 360.0f)));
            yaw = now_yaw;
        }
        ASSERT_TRUE(first_shot.has_value());
        EXPECT_GE(*first_shot, ReactionClock::kMinimumSeconds);
        // Only the sideways part of the turn is measured, which can't exceed the whole turn's
        // limit of 6 degrees a frame.
        EXPECT_LE(fastest, kMaxTurnDegreesPerSecond * kFrame + 1e-3f);
        // On the enemy, within its aim error.
        EXPECT_NEAR(yaw_at_shot, bearing_degrees, 5.0f);
    }
}

}  // namespace
}  // namespace vandor::testing
