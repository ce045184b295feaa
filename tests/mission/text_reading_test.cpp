/*
 * Checks that a label's line is typed one character at a time, with a looping sound that ends when
 * the typing does. The fixture takes the reader's first frame as time zero, and character n is due
 * 0.5 + 0.07 * n real seconds later. The timing tests stop on the last frame before a due time,
 * look, then run one more frame, so a character that comes early or late fails.
 */
#include "mission/text_reading.hpp"

#include "behaviour_fixture.hpp"
#include "platform/audio.hpp"

namespace vandor::testing {
namespace {

using nlohmann::json;

constexpr const char* kDefaultLine = "Go & Kill the Enemies with the Laser Gun!!!";

// The given fields are merged over the reader's two defaults, so a test names just what it
// changes. TypeSound must stay the first object, because the silent test switches it off by index.
json typing_scene(json reader_fields = json::object(), const char* label_text = "") {
    json reader = {{"type", "TextReading"}, {"thisText", "Line"}};
    reader.update(reader_fields);
    return {{"objects",
             {{{"name", "TypeSound"},
               {"components", {{{"type", "AudioSource"}, {"clip", "typing"}, {"loop", true}}}}},
              {{"name", "Line"}, {"text", {{"text", label_text}}}, {"components", {reader}}}}}};
}

class TextReadingTest : public BehaviourTest {
  protected:
    const std::string& line() { return at("Line").text()->text; }
    bool sound_playing() { return component<AudioSource>("TypeSound").is_playing(); }
    // Starts the reader on the next frame and returns the real time of that frame.
    double start() {
        frames(1);
        return engine->clock().real_time();
    }
    // Runs frames until just before `started + seconds` of real time (the last frame before it).
    void run_until_before(double started, double seconds) {
        while (engine->clock().real_time() + kFrame < started + seconds - kTimeEpsilon) frames(1);
    }
};

TEST_F(TextReadingTest, TheDefaultLineIsCompleteAfter3Point51RealSeconds) {
    ASSERT_EQ(std::string(kDefaultLine).size(), 43u);
    for (const float time_scale : {1.0f, 0.1f, 0.0f}) {
        SCOPED_TRACE(time_scale);
        play(typing_scene());
        engine->clock().set_time_scale(time_scale);
        const double started = start();
        run_until_before(started, 0.5 + 0.07);
        EXPECT_EQ(line(), "");
        frames(1);
        EXPECT_EQ(line(), "G");
        EXPECT_TRUE(sound_playing());
        // The 43rd character is due at 0.5 + 43 * 0.07 = 3.51 s, so one frame earlier 42 are shown
        // and the sound still runs.
        run_until_before(started, 3.51);
        EXPECT_EQ(line(), std::string(kDefaultLine).substr(0, 42));
        EXPECT_TRUE(sound_playing());
        frames(1);
        EXPECT_EQ(line(), kDefaultLine);
        EXPECT_FALSE(sound_playing());
    }
}

TEST_F(TextReadingTest, CharactersGoAfterTheLabelsTextAndLongFramesLoseNone) {
    // The accented letter takes two bytes in UTF-8 but must count as one character, or the label
    // would show half of it.
    play(typing_scene({{"text", {"Née", "unused"}}}, "> "));
    start();
    engine->frame(0.5 + 0.07 * 2);  // one long frame: two characters came due
    EXPECT_EQ(line(), "> Né");
    frames(5);
    EXPECT_EQ(line(), "> Née");
}

TEST_F(TextReadingTest, SoundEndSilencesTypingForGoodButTypingGoesOn) {
    play(typing_scene({{"text", {"abcdef"}}}));
    const double started = start();
    run_until_before(started, 0.5 + 0.07 * 3);
    ASSERT_TRUE(sound_playing());
    component<TextReading>("Line").soundEnd();
    EXPECT_FALSE(sound_playing());
    EXPECT_FALSE(at("TypeSound").active_self());
    EXPECT_TRUE(component<TextReading>("Line").checkSound);
    // The sixth character is due at 0.92 s; the extra frame carries the run up to that moment
    // instead of stopping short of it.
    run_until_before(started, 0.5 + 0.07 * 6 + kFrame);
    EXPECT_EQ(line(), "abcdef");
    EXPECT_FALSE(
        logged("Vandor_Scene: object \"Line\", component TextReading: no active object "
               "named \"TypeSound\" with an AudioSource; the line is typed without sound"));
}

TEST_F(TextReadingTest, WithoutTheTypeSoundObjectTheLineIsTypedSilently) {
    json scene = typing_scene({{"text", {"ab"}}});
    // The object stays in the scene but inactive, which must count as having no sound.
    scene["objects"][0]["active"] = false;
    play(scene);
    start();
    frames(60);
    EXPECT_EQ(line(), "ab");
    EXPECT_TRUE(
        logged("Vandor_Scene: object \"Line\", component TextReading: no active object "
               "named \"TypeSound\" with an AudioSource; the line is typed without sound"));
}

}  // namespace
}  // namespace vandor::testing
