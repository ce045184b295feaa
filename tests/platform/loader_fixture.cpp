/*
 * Makes the probe classes known to the type registry under the names scene texts use, and supplies
 * the helpers that feed such texts to the engine. Registration comes first, in the fixture's
 * constructor, since parsing and building look types up by name. From there a test either collects
 * the problems of one text without launching it, or writes several scenes and launches the first.
 */
#include "loader_fixture.hpp"

#include "platform/reflection_builder.hpp"
#include "platform/scene_builder.hpp"

namespace vandor::testing {

// These values are repeated in the reset function below; the two must stay equal, or a reset would
// leave a state different from a fresh process.
std::int32_t LoaderProbe::total = 0;
float LoaderProbe::scale = 1.0f;
bool LoaderProbe::muted = false;
LoaderProbeMood LoaderProbe::alarm = LoaderProbeMood::Calm;

void register_loader_probes() {
    TypeRegistry& types = TypeRegistry::global();
    // Names are paired with values and not positions: Alert is 5, so Hunting is 6 although it is
    // third.
    types.enumeration<LoaderProbeMood>("LoaderProbeMood", {{"Calm", LoaderProbeMood::Calm},
                                                           {"Alert", LoaderProbeMood::Alert},
                                                           {"Hunting", LoaderProbeMood::Hunting}});
    types.record<LoaderProbeSpawn>("LoaderProbeSpawn")
        .field("count", &LoaderProbeSpawn::count)
        .field("point", &LoaderProbeSpawn::point)
        .field("tags", &LoaderProbeSpawn::tags);
    types.record<LoaderProbeWave>("LoaderProbeWave")
        .field("title", &LoaderProbeWave::title)
        .field("delay", &LoaderProbeWave::delay)
        .field("mood", &LoaderProbeWave::mood)
        .field("spawns", &LoaderProbeWave::spawns);
    // Only id is registered; wakes stays out of reach of scene texts, so it counts nothing but
    // real awake calls.
    types.component<LoaderPartner>("LoaderPartner").field("id", &LoaderPartner::id);
    // Take is registered twice on purpose, once for an int and once for a float, so tests can see
    // from the recorded call which overload was chosen.
    types.component<LoaderProbe>("LoaderProbe")
        .field("count", &LoaderProbe::count)
        .field("speed", &LoaderProbe::speed)
        .field("range", &LoaderProbe::range)
        .field("armed", &LoaderProbe::armed)
        .field("label", &LoaderProbe::label)
        .field("offset", &LoaderProbe::offset)
        .field("target", &LoaderProbe::target)
        .field("tint", &LoaderProbe::tint)
        .field("goal", &LoaderProbe::goal)
        .field("partner", &LoaderProbe::partner)
        .field("caption", &LoaderProbe::caption)
        .field("icon", &LoaderProbe::icon)
        .field("volume", &LoaderProbe::volume)
        .field("list_bar", &LoaderProbe::list_bar)
        .field("fire_button", &LoaderProbe::fire_button)
        .field("frame", &LoaderProbe::frame)
        .field("spawn", &LoaderProbe::spawn)
        .field("sound", &LoaderProbe::sound)
        .field("levels", &LoaderProbe::levels)
        .field("waypoints", &LoaderProbe::waypoints)
        .field("squad", &LoaderProbe::squad)
        .field("mood", &LoaderProbe::mood)
        .field("waves", &LoaderProbe::waves)
        .static_field("total", &LoaderProbe::total)
        .static_field("scale", &LoaderProbe::scale)
        .static_field("muted", &LoaderProbe::muted)
        .static_field("alarm", &LoaderProbe::alarm)
        .reset([] {
            // Static fields outlive any one engine, so without a reset, values set by one scene
            // would carry over into the next test.
            LoaderProbe::total = 0;
            LoaderProbe::scale = 1.0f;
            LoaderProbe::muted = false;
            LoaderProbe::alarm = LoaderProbeMood::Calm;
        })
        .op("Fire", &LoaderProbe::fire)
        .op("Take", &LoaderProbe::take_count)
        .op("Take", &LoaderProbe::take_share)
        .op("Aim", &LoaderProbe::aim)
        .op("Arm", &LoaderProbe::arm)
        .op("Say", &LoaderProbe::say);
}

// Parse and check add to the same list. A text that cannot be parsed yields only the parse errors,
// as there is no file to check.
std::vector<std::string> LoaderTest::problems(std::string_view text) {
    std::vector<std::string> errors;
    if (const auto file = SceneFile::parse(kFile, text, errors))
        SceneBuilder(*engine, *file, errors).check_file();
    return errors;
}

// Returns void because the ASSERT macros need it. They leave only this helper, so the calling test
// goes on after a failure here.
void LoaderTest::launch(const std::vector<std::pair<std::string, std::string>>& scenes) {
    std::vector<std::string> errors;
    ASSERT_TRUE(engine->scenes().open(write_scenes(scenes), errors))
        << ::testing::PrintToString(errors);
    // Launch hands back no error list, so the captured log lines serve as the explanation.
    ASSERT_TRUE(engine->launch(0)) << ::testing::PrintToString(memory->lines());
}

}  // namespace vandor::testing
