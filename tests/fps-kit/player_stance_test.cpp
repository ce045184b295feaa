/*
 * Walks a player under a low slab and out again to check that crouching changes height, pace and
 * aim spread, and that standing up waits for headroom. The test is one journey along Z: it
 * crouches in the open, releases the key under the slab, then leaves it, so the order of the walks
 * matters.
 */
#include <gtest/gtest.h>

#include "enemy_arena.hpp"
#include "fps-kit/player_controller.hpp"
#include "platform/input.hpp"
#include "platform/physics/character_controller.hpp"

namespace vandor::testing {
namespace {

// A walking player at the origin looking along +Z, and a slab 1.5 to 1.9 above the ground from
// 3 to 7 units ahead: room for a crouched body under it, not for a standing one.
class PlayerStanceTest : public EnemyArenaTest {
  protected:
    void play_yard() {
        play(arena({walking_player(), wall("Slab", {0, 1.7, 5}, {6, 0.4, 4})}));
        run_game_seconds(0.5);
    }
    PlayerController& walker() { return component<PlayerController>("Player"); }
    float body_height() { return component<CharacterController>("Player").height; }
    // The transform sits at the middle of the body: at height 1.8 a centre at 0.9 puts the feet at
    // 0, and at 1.1 the centre must drop to 0.55 to keep them there.
    float feet() { return at("Player").transform().position().y - 0.5f * body_height(); }
    // The direction is chosen once, from the side the player starts on. The 600 frame cap makes a
    // blocked walk fail the assertion instead of looping forever.
    void walk_to(float z) {
        walker().set_scripted_move(Vec2(0.0f, at("Player").transform().position().z < z ? 1 : -1));
        for (int frame = 0;
             frame < 600 && std::abs(at("Player").transform().position().z - z) > 0.1f; ++frame)
            frames(1);
        ASSERT_NEAR(at("Player").transform().position().z, z, 0.1f) << "the walk was stopped";
        walker().set_scripted_move(Vec2(0.0f));
    }
};

TEST_F(PlayerStanceTest, ACrouchedPlayerIsSmallerSlowerAndStandsOnlyWithRoom) {
    play_yard();
    const float ground = feet();
    engine->input().crouch = true;
    frames(1);
    EXPECT_TRUE(walker().crouched());
    EXPECT_FLOAT_EQ(body_height(), 1.1f);
    EXPECT_NEAR(feet(), ground, 0.02f) << "the feet stay on the ground";
    EXPECT_LT(walker().spread_factor(), 1.0f);

    walker().set_scripted_move(Vec2(0.0f, 1.0f));
    run_game_seconds(0.5);
    EXPECT_NEAR(walker().speed(), 2.0f, 0.1f) << "half the walking pace";
    walk_to(5.0f);
    // At z = 5 the player is midway under the slab, whose underside at 1.5 clears a 1.1 body but
    // not a 1.8 one.
    engine->input().crouch = false;
    run_game_seconds(0.5);
    EXPECT_TRUE(walker().crouched()) << "no room under the slab";
    EXPECT_FLOAT_EQ(body_height(), 1.1f);

    // The key is already up, so leaving the slab's far edge at z = 7 is all it takes to stand.
    walk_to(9.0f);
    frames(1);
    EXPECT_FALSE(walker().crouched()) << "in the open again";
    EXPECT_FLOAT_EQ(body_height(), 1.8f);
    EXPECT_NEAR(feet(), ground, 0.03f);
    EXPECT_FLOAT_EQ(walker().spread_factor(), 1.0f);
}

}  // namespace
}  // namespace vandor::testing
