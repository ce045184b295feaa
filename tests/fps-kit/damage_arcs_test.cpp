/*
 * Checks how a hit on the player becomes a mark on the screen: first the plain geometry of bearing
 * and side, then arcs of dots in a running arena. A fixture test calls play_arcs first, since the
 * other helpers look up objects in the scene it builds. It then calls take_damage and reads the
 * newest side and the count of active dots, letting frames pass where the fading matters.
 */
#include <gtest/gtest.h>

#include "enemy_arena.hpp"
#include "fps-kit/damage_arcs.hpp"

namespace vandor::testing {
namespace {

// The bearing is measured clockwise from the view's ahead on the ground plane, whatever the
// height of the shooter or the pitch of the view; the side is the nearest of the four.
TEST(DamageArcsBearing, EveryDirectionFindsItsSide) {
    struct Case {
        Vec3 view;
        Vec3 shooter;
        float bearing;
        DamageSide side;
    };
    const Vec3 eye{0.0f, 1.6f, 0.0f};
    for (const Case& c : {
             // Ahead meets Right at 45 degrees, which itself counts as Ahead. A shooter at x 10, z
             // 9 gives atan2(10, 9), about 48 degrees, which is 42 from Right and 48 from Ahead,
             // so Right wins.
             Case{{0, 0, 1}, {0, 1.6f, 10}, 0.0f, DamageSide::Ahead},
             Case{{0, 0, 1}, {10, 1.6f, 0}, 90.0f, DamageSide::Right},
             Case{{0, 0, 1}, {-10, 1.6f, 0}, -90.0f, DamageSide::Left},
             Case{{0, 0, 1}, {0, 1.6f, -10}, 180.0f, DamageSide::Behind},
             Case{{0, 0, 1}, {10, 8.0f, 10}, 45.0f, DamageSide::Ahead},
             Case{{0, 0, 1}, {10, 0.0f, 9}, 48.0f, DamageSide::Right},
             Case{{0, 0, 1}, {-10, 0.0f, -9}, -132.0f, DamageSide::Left},
             Case{{0, 0, 1}, {-9, 0.0f, -10}, -138.0f, DamageSide::Behind},
             Case{{1, -0.8f, 0}, {0, 1.6f, -10}, 90.0f, DamageSide::Right},
             Case{{-1, 0.3f, 0}, {0, 1.6f, -10}, -90.0f, DamageSide::Left},
         }) {
        SCOPED_TRACE(::testing::Message() << c.shooter.x << "," << c.shooter.z << " viewed along "
                                          << c.view.x << "," << c.view.z);
        const float bearing = DamageArcs::bearing(eye, c.view, c.shooter);
        // Straight behind may come out as 180 or -180, the same direction, so both are read as 180
        // before comparing.
        EXPECT_NEAR(std::abs(bearing) == 180.0f ? 180.0f : bearing, c.bearing, 0.5f);
        EXPECT_EQ(DamageArcs::side_of(bearing), c.side);
    }
}

class DamageArcsTest : public EnemyArenaTest {
  protected:
    // A player looking along +Z, with the arcs round a crosshair.
    void play_arcs() {
        json player = player_at({0, 0.9, 0});
        // Entry 0 is the PlayerDamage, because player_at lists it before the Collider; this line
        // relies on that order.
        player["components"][0]["damage_arcs"] = "Canvas/Arcs";
        player["components"].push_back({{"type", "PlayerController"}});
        play(arena(
            {player,
             {{"name", "Canvas"},
              {"children", {{{"name", "Arcs"}, {"components", {{{"type", "DamageArcs"}}}}}}}}}));
        frames(1);
    }
    DamageArcs& arcs() { return component<DamageArcs>("Canvas/Arcs"); }
    int dots_shown() {
        int shown = 0;
        for (const GameObject* dot : at("Canvas/Arcs").children()) shown += dot->active_self();
        return shown;
    }
};

TEST_F(DamageArcsTest, AHitShowsAnArcThatPointsAtTheShooterAndFades) {
    play_arcs();
    EXPECT_FALSE(arcs().newest_side().has_value());
    EXPECT_EQ(dots_shown(), 0);
    player().take_damage(5.0f, Vec3(0.0f, 1.0f, -12.0f));
    EXPECT_EQ(arcs().newest_side(), DamageSide::Behind);
    EXPECT_EQ(dots_shown(), DamageArcs::kDotsPerArc);
    // The middle dot sits on the ring straight below the crosshair.
    const Vec2 middle = at("Canvas/Arcs").children()[DamageArcs::kDotsPerArc / 2]->rect()->position;
    EXPECT_NEAR(middle.x, 0.0f, 1e-3f);
    EXPECT_NEAR(middle.y, -arcs().radius, 1e-3f);

    // About 87 degrees, far from the first shooter's direction, so a second arc joins the first.
    // No frame passes between the hits, so both fade together.
    player().take_damage(5.0f, Vec3(9.0f, 1.0f, 0.5f));
    EXPECT_EQ(arcs().newest_side(), DamageSide::Right) << "the newest hit is the one read";
    EXPECT_EQ(dots_shown(), 2 * DamageArcs::kDotsPerArc);
    frames(static_cast<int>(1.4 / kFrame));
    EXPECT_EQ(dots_shown(), 2 * DamageArcs::kDotsPerArc);
    // 1.4 and 0.2 make 1.6 seconds, past the 1.5 of the fade, with room for the part of a frame
    // each cast cuts off.
    frames(static_cast<int>(0.2 / kFrame));
    EXPECT_EQ(dots_shown(), 0) << "faded in 1.5 seconds";
    EXPECT_FALSE(arcs().newest_side().has_value());
}

TEST_F(DamageArcsTest, OneShooterRenewsItsArcAndManyShareTheFewArcs) {
    play_arcs();
    for (int shot = 0; shot < 3; ++shot) player().take_damage(1.0f, Vec3(-10.0f, 1.0f, 1.0f));
    EXPECT_EQ(dots_shown(), DamageArcs::kDotsPerArc);
    EXPECT_EQ(arcs().newest_side(), DamageSide::Left);
    for (const float degrees : {0.0f, 60.0f, 120.0f, 180.0f, 240.0f, 300.0f}) {
        const float r = glm::radians(degrees);
        // Sine on x and cosine on z turn clockwise from +Z, as bearings do: 300 degrees lands at
        // about (-8.7, 5), a bearing of -60, nearer to Left than to Ahead.
        player().take_damage(1.0f, Vec3(10.0f * std::sin(r), 1.0f, 10.0f * std::cos(r)));
    }
    EXPECT_EQ(dots_shown(), static_cast<int>(DamageArcs::kMaxArcs) * DamageArcs::kDotsPerArc);
    EXPECT_EQ(arcs().newest_side(), DamageSide::Left) << "the shooter at 300 degrees";
}

// A hit whose shooter is not known (a blast, a script) shows the flash but no arc.
TEST_F(DamageArcsTest, AHitFromNoKnownPlaceShowsNoArc) {
    play_arcs();
    player().take_damage(5.0f);
    EXPECT_EQ(dots_shown(), 0);
    // 100 less 5: without a place the hit loses its arc, not its damage.
    EXPECT_FLOAT_EQ(player().hit_points, 95.0f);
}

}  // namespace
}  // namespace vandor::testing
