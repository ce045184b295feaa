/*
 * Drives a player's health across the warning's threshold and reads the result from outside, as
 * the opacity of one screen band and the number of voices still sounding on the vignette. The
 * single test is one continuous run, so each stage starts from the health and beat timing the
 * previous one left behind.
 */
#include <gtest/gtest.h>

#include "enemy_arena.hpp"
#include "fps-kit/low_health_warning.hpp"
#include "platform/audio.hpp"

namespace vandor::testing {
namespace {

class LowHealthWarningTest : public EnemyArenaTest {
  protected:
    // The band's colour ends in alpha 00, so opacity seen later comes from the warning and not
    // from the scene.
    void play_warning() {
        play(arena(
            {player_at({0, 0.9, 0}),
             {{"name", "Vignette"},
              {"components",
               {{{"type", "LowHealthWarning"}, {"player", "Player"}}, {{"type", "AudioSource"}}}},
              {"children", {{{"name", "Top"}, {"image", {{"color", "#8a0a0a00"}}}}}}}}));
        frames(1);
    }
    LowHealthWarning& warning() { return component<LowHealthWarning>("Vignette"); }
    float band_alpha() { return at("Vignette/Top").image()->color.a; }
    int beats() { return static_cast<int>(component<AudioSource>("Vignette").voices().size()); }
};

TEST_F(LowHealthWarningTest, Below30TheVignettePulsesWithAHeartbeatTillDeath) {
    play_warning();
    player().take_damage(70.0f);
    frames(2);
    EXPECT_FALSE(warning().warning()) << "30 is not below 30";
    EXPECT_FLOAT_EQ(band_alpha(), 0.0f);

    // The total damage is now 71, which leaves 29, the first whole value under the limit.
    player().take_damage(1.0f);
    frames(1);
    EXPECT_TRUE(warning().warning());
    EXPECT_GT(band_alpha(), 0.3f);
    EXPECT_EQ(beats(), 1);
    const float on_beat = band_alpha();
    // Dividing seconds by the frame length gives a frame count, and the cast drops any fraction,
    // so this stops no later than 0.85 s, just short of the next beat.
    frames(static_cast<int>(0.85 / kFrame));
    const float before_next = band_alpha();
    EXPECT_LT(before_next, on_beat) << "eases off between beats";
    EXPECT_GT(before_next, 0.0f);
    frames(static_cast<int>(0.1 / kFrame));
    EXPECT_GT(band_alpha(), before_next + 0.1f) << "the next beat";
    EXPECT_EQ(beats(), 1) << "the first beat has faded, the second plays";

    player().take_damage(29.0f);
    frames(1);
    EXPECT_FALSE(warning().warning()) << "a dead player hears no heartbeat";
    EXPECT_FLOAT_EQ(band_alpha(), 0.0f);
}

}  // namespace
}  // namespace vandor::testing
