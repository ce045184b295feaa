/*
 * Pins down what the quality levels 0 to 2 switch on, and that a level is never poorer than the
 * one below it in the features compared. Fixed expectations hold the two ends, and a loop over
 * neighbouring levels covers the middle one.
 */
#include <gtest/gtest.h>

#include "platform/sdl/quality_features.hpp"

namespace vandor::testing {
namespace {

TEST(QualityFeaturesTest, EachLevelAddsToTheOneBelowUpToEverything) {
    EXPECT_EQ(quality_features(0).sky_detail, 0) << "no clouds or stars at Low";
    EXPECT_FALSE(quality_features(0).materials) << "plain surfaces at Low";
    EXPECT_TRUE(quality_features(2).materials);
    EXPECT_EQ(quality_features(0).shadow_texels, 0) << "no shadows at Low";
    EXPECT_GT(quality_features(2).shadow_texels, 0);
    EXPECT_EQ(quality_features(2).sky_detail, 2);
    EXPECT_EQ(quality_features(2).round_segments, 32);
    EXPECT_GT(quality_features(0).point_lights, 0) << "lamps and gunfire light the night at Low";
    EXPECT_EQ(quality_features(2).point_lights, kMaxPointLights);
    EXPECT_FALSE(quality_features(0).soft_particles) << "no depth copy at Low";
    EXPECT_TRUE(quality_features(2).soft_particles);
    for (int level = 1; level <= 2; ++level) {
        const QualityFeatures& below = quality_features(level - 1);
        const QualityFeatures& here = quality_features(level);
        EXPECT_GE(here.round_segments, below.round_segments) << level;
        EXPECT_GE(here.sky_detail, below.sky_detail) << level;
        // On bools this fails in one case: the lower level has materials and this one does not.
        EXPECT_GE(here.materials, below.materials) << level;
        EXPECT_GE(here.shadow_texels, below.shadow_texels) << level;
        EXPECT_GE(here.shadow_distance, below.shadow_distance) << level;
        EXPECT_GE(here.point_lights, below.point_lights) << level;
    }
}

TEST(QualityFeaturesTest, LevelsOutOfRangeAreHeldToTheLevelsThereAre) {
    // Comparing addresses shows that a level out of range gets the very same entry as the nearest
    // end, -4 that of 0 and 7 that of 2, not a copy.
    EXPECT_EQ(&quality_features(-4), &quality_features(0));
    EXPECT_EQ(&quality_features(7), &quality_features(2));
}

}  // namespace
}  // namespace vandor::testing
