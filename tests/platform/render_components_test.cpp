/*
 * Checks how rendering components are filled from scene JSON and which of them the engine picks as
 * the one in use. The tests launch a small scene through the fixture, then ask active_light,
 * active_render_settings or active_camera for the current choice, sometimes after switching
 * objects or components on and off. The choice follows such a change at once, with no frame run in
 * between. A last test covers key names, which need no scene.
 */
#include <gtest/gtest.h>

#include "platform/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/directional_light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "ui_scene_fixture.hpp"

namespace vandor::testing {
namespace {

TEST_F(UiSceneTest, RenderComponentsLoadTheirFieldsByName) {
    launch_scene(R"({"objects": [
        {"name": "Crate", "components": [{"type": "MeshRenderer", "mesh": "capsule",
                                          "color": "#ff0000"}]},
        {"name": "Sun", "components": [{"type": "DirectionalLight", "intensity": 0.5}]},
        {"name": "World", "components": [{"type": "RenderSettings", "fog": false,
                                          "sky_color": [0, 0, 1], "fog_end": 90}]},
        {"name": "Eye", "components": [{"type": "Camera", "field_of_view": 45,
                                        "use_fov_setting": true}]},
        {"name": "UI", "components": [{"type": "Canvas", "sort_order": 2,
                                       "match_width_or_height": 1}]}]})");
    const auto* mesh = object("Crate").get_component<MeshRenderer>();
    EXPECT_EQ(mesh->mesh, MeshShape::Capsule);
    // Six hex digits carry no alpha, so the colour ends up opaque: ff, 00, 00 becomes 1, 0, 0 with
    // alpha 1. The three-number sky_color below is completed in the same way.
    EXPECT_EQ(mesh->color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(object("Sun").get_component<DirectionalLight>()->intensity, 0.5f);
    EXPECT_EQ(active_light(*engine), object("Sun").get_component<DirectionalLight>());
    const RenderSettings& world = active_render_settings(*engine);
    EXPECT_FALSE(world.fog);
    EXPECT_FLOAT_EQ(world.fog_end, 90.0f);
    EXPECT_EQ(world.sky_color, (Color{0, 0, 1, 1}));
    const auto* eye = object("Eye").get_component<Camera>();
    EXPECT_FLOAT_EQ(eye->field_of_view, 45.0f);
    EXPECT_TRUE(eye->use_fov_setting);
    EXPECT_EQ(object("UI").get_component<Canvas>()->sort_order, 2);
}

// Settings come back by reference with default values, so they can be read even in a scene without
// a RenderSettings component. The light and the camera come back as pointers and are null when the
// scene has none.
TEST_F(UiSceneTest, ASceneWithoutSettingsGetsTheDefaults) {
    launch_scene(R"({"objects": [{"name": "Crate", "components": [{"type": "MeshRenderer"}]}]})");
    EXPECT_TRUE(active_render_settings(*engine).fog);
    EXPECT_EQ(active_light(*engine), nullptr);
    EXPECT_EQ(active_camera(*engine), nullptr);
}

TEST_F(UiSceneTest, TheMainCameraRendersElseTheFirstEnabledCamera) {
    launch_scene(R"({"objects": [
        {"name": "Off", "components": [{"type": "Camera", "enabled": false}]},
        {"name": "Intro", "components": [{"type": "Camera"}]},
        {"name": "Player", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
    const auto camera_of = [&](const char* path) { return object(path).get_component<Camera>(); };
    EXPECT_EQ(active_camera(*engine), camera_of("Player"));
    object("Player").set_active(false);
    // Intro is chosen although Off stands earlier in the file, because a camera with enabled false
    // does not take part.
    EXPECT_EQ(active_camera(*engine), camera_of("Intro"));
    camera_of("Intro")->set_enabled(false);
    camera_of("Off")->set_enabled(true);
    EXPECT_EQ(active_camera(*engine), camera_of("Off"));
}

// The deepest camera renders whatever its tag; among equals the main camera, then scene order.
TEST_F(UiSceneTest, TheDeepestCameraRendersAndTheMainCameraWinsATie) {
    launch_scene(R"({"objects": [
        {"name": "Story", "components": [{"type": "Camera", "depth": 1}]},
        {"name": "Intro", "components": [{"type": "Camera", "depth": 1}]},
        {"name": "Player", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Kill", "active": false, "components": [{"type": "Camera", "depth": 2}]}]})");
    const auto camera_of = [&](const char* path) { return object(path).get_component<Camera>(); };
    EXPECT_EQ(active_camera(*engine), camera_of("Story"));
    object("Kill").set_active(true);
    EXPECT_EQ(active_camera(*engine), camera_of("Kill"));
    object("Kill").set_active(false);
    camera_of("Story")->set_enabled(false);
    EXPECT_EQ(active_camera(*engine), camera_of("Intro"));
    // Player sets no depth and lost to Intro at depth 1. With Intro at 0 the tag decides, even
    // though Intro comes earlier.
    camera_of("Intro")->depth = 0;
    EXPECT_EQ(active_camera(*engine), camera_of("Player"));
}

TEST(KeyNamesTest, EveryKeyHasANameThatReadsBack) {
    // Reading back also proves the names distinct: if two keys shared one, at least one of them
    // would come back as the other.
    for (const Key key : all_keys()) EXPECT_EQ(key_from_name(key_name(key)), key);
    EXPECT_EQ(key_name(Key::A), "A");
    // Counts on the digit keys having consecutive values from Digit0 up.
    EXPECT_EQ(key_name(static_cast<Key>(static_cast<int>(Key::Digit0) + 5)), "5");
    EXPECT_EQ(key_name(Key::F12), "F12");
    EXPECT_EQ(key_from_name("escape"), std::nullopt) << "names are exact";
}

}  // namespace
}  // namespace vandor::testing
