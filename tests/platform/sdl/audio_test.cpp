#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/audio_mixer.hpp"
#include "platform/sdl/clip_synth.hpp"

namespace vandor::testing {
namespace {

float peak(const std::vector<float>& samples) {
    float p = 0;
    for (const float s : samples) p = std::max(p, std::abs(s));
    return p;
}

TEST(ClipSynthTest, EveryCatalogueClipHasItsLengthAndStaysInRange) {
    constexpr int kRate = 8000;  // the recipes do not depend on the rate; this keeps it quick
    for (const AudioClipInfo& clip : audio_clip_catalog()) {
        const auto samples = synthesize_clip(clip, kRate);
        EXPECT_EQ(samples.size(),
                  static_cast<std::size_t>(std::lround(clip.length_seconds * kRate)))
            << clip.name;
        EXPECT_GT(peak(samples), 0.3f) << clip.name << " is silent";
        EXPECT_LE(peak(samples), 0.9f) << clip.name;
        EXPECT_EQ(samples, synthesize_clip(clip, kRate)) << clip.name << " is the same every run";
    }
    const auto unknown = synthesize_clip(AudioClipInfo{"not_in_any_recipe", 0.5}, kRate);
    EXPECT_EQ(unknown.size(), 4000u);
    EXPECT_EQ(peak(unknown), 0.0f);
}

class MixerTest : public ::testing::Test {
  protected:
    MixerTest() {
        // A clip of ten samples counting 0.01 .. 0.10, and a quiet loop of three.
        std::vector<float> ramp;
        for (int i = 1; i <= 10; ++i) ramp.push_back(0.01f * static_cast<float>(i));
        mixer.set_library(
            std::make_shared<ClipLibrary>(std::unordered_map<std::string, std::vector<float>>{
                {"ramp", ramp}, {"hum", {0.1f, 0.2f, 0.3f}}}));
    }
    std::vector<float> mix(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        mixer.mix(out.data(), frames, 2);
        std::vector<float> left;
        for (int i = 0; i < frames; ++i) {
            EXPECT_EQ(out[static_cast<std::size_t>(i) * 2],
                      out[static_cast<std::size_t>(i) * 2 + 1]);
            left.push_back(out[static_cast<std::size_t>(i) * 2]);
        }
        return left;
    }
    AudioMixer mixer;
};

MATCHER_P(Near, expected, "") {
    if (arg.size() != expected.size()) return false;
    for (std::size_t i = 0; i < arg.size(); ++i)
        if (std::abs(arg[i] - expected[i]) > 1e-4f) return false;  // 16-bit samples
    return true;
}

TEST_F(MixerTest, VoicesPlayFromWhereTheEngineIsAndStopWhenItDropsThem) {
    mixer.sync({{1, "ramp", false, 1.0f, 0.0}}, false);
    EXPECT_THAT(mix(4), Near(std::vector<float>{0.01f, 0.02f, 0.03f, 0.04f}));
    // The same serial goes on from its own position; a new one joins at its elapsed time.
    mixer.sync({{1, "ramp", false, 1.0f, 99.0}, {2, "ramp", false, 0.5f, 8.0 / kSampleRate}},
               false);
    EXPECT_THAT(mix(3), Near(std::vector<float>{0.05f + 0.045f, 0.06f + 0.05f, 0.07f}));
    mixer.sync({{2, "ramp", false, 0.5f, 0.0}}, false);
    EXPECT_THAT(mix(2), Near(std::vector<float>{0.0f, 0.0f})) << "1 stopped, 2 has ended";
    EXPECT_EQ(mixer.voice_count(), 1u);
}

TEST_F(MixerTest, LoopsWrapPauseHoldsAndGainApplies) {
    mixer.sync({{5, "hum", true, 1.0f, 0.0}}, false);
    EXPECT_THAT(mix(4), Near(std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f}));
    mixer.sync({{5, "hum", true, 1.0f, 0.0}}, true);
    EXPECT_THAT(mix(2), Near(std::vector<float>{0.0f, 0.0f}));
    mixer.sync({{5, "hum", true, 2.0f, 0.0}}, false);
    EXPECT_THAT(mix(2), Near(std::vector<float>{0.4f, 0.6f})) << "paused voices do not move on";
    mixer.sync({{6, "no_such_clip", false, 1.0f, 0.0}}, false);
    EXPECT_THAT(mix(1), Near(std::vector<float>{0.0f}));
}

TEST(MixerLimitTest, LoudMixesBendBelowFullScale) {
    AudioMixer mixer;
    mixer.set_library(std::make_shared<ClipLibrary>(
        std::unordered_map<std::string, std::vector<float>>{{"loud", {0.9f}}}));
    std::vector<VoiceRequest> voices;
    for (std::uint64_t s = 1; s <= 4; ++s) voices.push_back({s, "loud", false, 1.0f, 0.0});
    mixer.sync(voices, false);
    float out[2];
    mixer.mix(out, 1, 2);
    EXPECT_GT(out[0], 0.95f);
    EXPECT_LT(out[0], 1.0f);
}

}  // namespace
}  // namespace vandor::testing
