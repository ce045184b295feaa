#include "fps-kit/player_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/mouse_look.hpp"
#include "platform/reflection_builder.hpp"
#include "weapon_fixture.hpp"

namespace vandor::testing {
namespace {

// A zone that notes when something entered it, and where the player stood at that moment.
class EntryLog : public Component {
  public:
    std::uint64_t frame = 0;
    Vec3 player_at{0.0f};

  protected:
    void on_trigger_enter(GameObject& other) override {
        if (other.name() != "Player" || frame != 0) return;
        frame = engine().clock().frame_count();
        player_at = other.transform().position();
    }
};

// The player on open ground at the origin, its eye looking along +Z, the shop's five guns (the
// pistol drawn), a target standing at +X, and a trigger zone ahead along +Z from z = 2 to 4.
std::vector<json> player_scene() {
    json loadout = {{"name", "Loadout"}, {"children", json::array()}};
    json list = json::array();
    const std::vector<json> guns = shop_guns();
    for (std::size_t i = 0; i < guns.size(); ++i) {
        const std::string name = "W" + std::to_string(i);
        loadout["children"].push_back(
            {{"name", name}, {"active", false}, {"components", {guns[i]}}});
        list.push_back("Loadout/" + name);
    }
    loadout["components"] = {{{"type", "WeaponSwitcher"}, {"weapons", list}}};
    return {
        {{"name", "Ground"},
         {"transform", {{"position", {0, -0.5, 0}}}},
         {"components", {{{"type", "Collider"}, {"size", {100, 1, 100}}}}}},
        {{"name", "Player"},
         {"tag", "Player"},
         {"transform", {{"position", {0, 0.9, 0}}}},
         {"components",
          {{{"type", "CharacterController"}}, {{"type", "PlayerController"}, {"eye", "Eye"}}}}},
        {{"name", "Eye"},
         {"tag", "MainCamera"},
         {"transform", {{"position", {0, 1.6, 0}}}},
         {"components", {{{"type", "Camera"}}, {{"type", "MouseLook"}}}}},
        loadout,
        {{"name", "Target"},
         {"transform", {{"position", {10, 0, 0}}}},
         {"components", {{{"type", "EnemyDamage"}}}},
         {"children",
          {{{"name", "Body"},
            {"transform", {{"position", {0, 1.2, 0}}}},
            {"components",
             {{{"type", "Collider"}, {"size", {1, 2.4, 1}}},
              {{"type", "HitZone"}, {"zone", "Body"}}}}}}}},
        {{"name", "Zone"},
         {"transform", {{"position", {0, 1, 3}}}},
         {"components",
          {{{"type", "Collider"}, {"size", {4, 2, 2}}, {"is_trigger", true}},
           {{"type", "PlayerStepEntryLog"}}}}},
    };
}

class PlayerStepTest : public WeaponTest {
  protected:
    PlayerStepTest() { TypeRegistry::global().component<EntryLog>("PlayerStepEntryLog"); }

    void play_roots(const std::vector<json>& roots) {
        engine->input() = Input{};  // no key still held from a previous run
        play({{"objects", roots}});
        frames(1);
    }
    Transform& body() { return at("Player").transform(); }
    Vec3 view() { return at("Eye").transform().forward(); }
    float target_hit_points() { return component<EnemyDamage>("Target").hit_points; }
};

// One frame turns the view a quarter right (to +X), walks forward and pulls the trigger: the
// body walks and the shot flies along the view of that frame, whatever the order of the scene's
// objects.
TEST_F(PlayerStepTest, AFramesWalkAndShotGoAlongItsViewInAnySceneOrder) {
    const std::vector<json> scene = player_scene();
    std::vector<json> reversed(scene.rbegin(), scene.rend());
    std::vector<json> rotated = scene;
    std::rotate(rotated.begin(), rotated.begin() + 3, rotated.end());  // the loadout first
    struct Outcome {
        Vec3 position, view;
        float hit_points;
    };
    std::vector<Outcome> outcomes;
    for (const auto& roots : {scene, reversed, rotated}) {
        play_roots(roots);
        frame_with([](Input& in) {
            in.look = Vec2(90.0f, 0.0f);
            in.move = Vec2(0.0f, 1.0f);
            in.fire = in.fire_pressed = true;
        });
        for (int i = 0; i < 10; ++i) frame_with([](Input& in) { in.move = Vec2(0.0f, 1.0f); });
        outcomes.push_back({body().position(), view(), target_hit_points()});
    }
    const Outcome& first = outcomes.front();
    EXPECT_GT(first.position.x, 0.5f) << "walked to +X, the way the view turned";
    EXPECT_NEAR(first.position.z, 0.0f, 1e-4f);
    EXPECT_NEAR(first.view.x, 1.0f, 1e-4f);
    EXPECT_EQ(first.hit_points, 80.0f) << "the pistol's shot flew along the turned view";
    for (std::size_t i = 1; i < outcomes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(glm::distance(outcomes[i].position, first.position), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(outcomes[i].view, first.view), 0.0f, 1e-5f);
        EXPECT_EQ(outcomes[i].hit_points, first.hit_points);
    }
}

// Walking into a trigger zone: the zone hears of it in the physics step that moved the body in,
// so at the end of that frame the player still stands where the zone heard it.
TEST_F(PlayerStepTest, AZoneHearsThePlayerInTheStepThatBroughtItIn) {
    play_roots(player_scene());
    const EntryLog& zone = component<EntryLog>("Zone");
    std::uint64_t frame = 0;
    while (zone.frame == 0 && frame < 120) {
        frame_with([](Input& in) { in.move = Vec2(0.0f, 1.0f); });
        frame = engine->clock().frame_count();
    }
    ASSERT_EQ(zone.frame, frame) << "heard in the frame of the step that brought the body in";
    EXPECT_EQ(zone.player_at, body().position());
    EXPECT_GE(zone.player_at.z + 0.4f, 2.0f - 0.02f) << "the capsule reaches the zone";
}

// Slow motion moves the player a tenth as fast and a pause not at all; the view turns with the
// mouse only at full speed, while the player is in control.
TEST_F(PlayerStepTest, SlowMotionWalksATenthPausedNoneAndOnlyFullSpeedLooks) {
    struct Case {
        float time_scale;
        float walked;  // units in 60 frames, at 4 units a second of game time
        float yaw;     // degrees, at a degree a frame of mouse input
    };
    for (const Case c : {Case{1.0f, 4.0f, 60.0f}, Case{0.1f, 0.4f, 0.0f}, Case{0.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.time_scale);
        play_roots(player_scene());
        engine->clock().set_time_scale(c.time_scale);
        PlayerController& player = component<PlayerController>("Player");
        player.set_scripted_move(Vec2(0.0f, 1.0f));
        float walked = 0.0f;
        for (int i = 0; i < 60; ++i) {
            const Vec3 from = body().position();
            frame_with([](Input& in) { in.look = Vec2(1.0f, 0.0f); });
            walked += std::hypot(body().position().x - from.x, body().position().z - from.z);
        }
        player.set_scripted_move({});
        const Vec3 forward = view();
        EXPECT_NEAR(walked, c.walked, 1e-3f);
        EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), c.yaw, 1e-3f);
    }
}

// On a display faster than the physics steps, a click in a frame without a step still fires, in
// the next step.
TEST_F(PlayerStepTest, APressInAFrameWithoutAStepWaitsForTheNextStep) {
    play_roots(player_scene());
    const Weapon& pistol = component<Weapon>("Loadout/W0");
    constexpr double kFastFrame = 1.0 / 144.0;
    std::uint64_t steps = engine->physics().steps();
    engine->frame(kFastFrame);
    while (engine->physics().steps() == steps) engine->frame(kFastFrame);
    steps = engine->physics().steps();  // the next frame has no step: too little time is owed
    engine->input().fire = engine->input().fire_pressed = true;
    engine->frame(kFastFrame);
    engine->input().clear_frame();
    ASSERT_EQ(engine->physics().steps(), steps);
    EXPECT_EQ(pistol.rounds(), 12);
    while (engine->physics().steps() == steps) engine->frame(kFastFrame);
    EXPECT_EQ(pistol.rounds(), 11);
}

}  // namespace
}  // namespace vandor::testing
