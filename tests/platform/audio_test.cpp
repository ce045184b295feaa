/*
 * Checks how long an audio source counts as playing, by stepping frames of 1/60 s and asking it
 * again. Each test uses one speaker with a 2.5 s clip and varies looping, one-shots, the global
 * pause or the object's active state.
 */
#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "platform/audio.hpp"

namespace vandor::testing {
namespace {

class AudioTest : public EngineTest {
  protected:
    AudioTest() {
        GameObject& o = engine->create_object("Speaker");
        source = &o.add_component<AudioSource>();
        source->clip.name = "level_complete";  // 2.5 s
        frames(1);
    }
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, PlayRunsForTheClipLengthInRealTimeWhateverTheTimeScale) {
    engine->clock().set_time_scale(0.0f);
    source->play();
    EXPECT_TRUE(source->is_playing());
    // The clip ends between the two looks: 149 frames are 2.48 s and 151 are 2.52 s, while game
    // time stands still.
    frames(149);  // 2.48 s
    EXPECT_TRUE(source->is_playing());
    frames(2);
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioTest, OneShotsLayerAndStopSilencesEverything) {
    source->play();
    source->play_one_shot(AudioClipRef{"button_click"});
    EXPECT_EQ(source->voices().size(), 2u);
    frames(6);  // the 0.08 s click is over
    EXPECT_EQ(source->voices().size(), 1u);
    source->stop();
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioTest, LoopingPlaysOnAndPlayRestartsInsteadOfStacking) {
    source->loop = true;
    source->play();
    source->play();
    EXPECT_EQ(source->voices().size(), 1u);
    frames(600);
    EXPECT_TRUE(source->is_playing());
}

TEST_F(AudioTest, GlobalPauseHoldsEverySourceEvenOnesStartedWhilePaused) {
    engine->audio().set_paused(true);
    source->play_one_shot(AudioClipRef{"button_click"});
    // One second is far longer than the 0.08 s click, so it can still be playing just because the
    // pause holds its position.
    frames(60);
    EXPECT_TRUE(source->is_playing());
    engine->audio().set_paused(false);
    frames(6);
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioTest, AnInactiveSourceDoesNotPlayAndDeactivationStopsIt) {
    source->play();
    source->game_object().set_active(false);
    EXPECT_FALSE(source->is_playing());
    source->play();
    EXPECT_FALSE(source->is_playing());
}

}  // namespace
}  // namespace vandor::testing
