/*
 * Steps the engine a fixed number of frames and compares positions, scales and rotations with
 * values worked out from the elapsed time. A frame is 1/60 s, so 15 frames are a quarter of a
 * second. The fixture registers the tween components and builds a panel with a button inside it,
 * whose local and world positions differ by the panel's offset. Moves run in game time, while
 * scale pulses and spins run in real time, which the tests show by setting the time scale to 0.
 */
#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "platform/object_position.hpp"
#include "platform/scale_tween.hpp"
#include "platform/spin.hpp"
#include "platform/tween.hpp"

namespace vandor::testing {
namespace {

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndTheElasticOneOvershoots) {
    for (const EaseType type : {EaseType::Linear, EaseType::EaseOutElastic}) {
        EXPECT_FLOAT_EQ(ease(type, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(ease(type, 1.0f), 1.0f);
        // Times outside 0 to 1 are held to the ends, so a frame that steps past the end of a tween
        // still lands on its target.
        EXPECT_FLOAT_EQ(ease(type, -2.0f), 0.0f);
        EXPECT_FLOAT_EQ(ease(type, 3.0f), 1.0f);
    }
    EXPECT_FLOAT_EQ(ease(EaseType::Linear, 0.25f), 0.25f);
    // Past the target early, then a decaying swing about it.
    EXPECT_NEAR(ease(EaseType::EaseOutElastic, 0.1f), 1.25f, 1e-6f);
    // The curve is 1 + 2^(-10t) * sin((10t - 0.75) * 2π/3). At 0.4 the sine is 0.5 and the decay
    // 1/16, giving 1.03125.
    EXPECT_NEAR(ease(EaseType::EaseOutElastic, 0.4f), 1.03125f, 1e-6f);
    // The swing left here is about 2^-9, or 0.00195, just inside the tolerance.
    EXPECT_NEAR(ease(EaseType::EaseOutElastic, 0.9f), 1.0f, 2e-3f);
}

class TweenTest : public EngineTest {
  protected:
    // Registration comes first, so the component types are known before a test asks for a tween.
    TweenTest() {
        register_move_tween();
        register_scale_tween();
        register_spin();
        parent = &engine->create_object("Panel");
        parent->transform().set_local_position({100.0f, 0.0f, 0.0f});
        target = &engine->create_object("Button", parent);
        // Under a parent at x = 100, this local 40 is 140 in the world.
        target->transform().set_local_position({40.0f, 5.0f, 0.0f});
    }
    GameObject* parent;
    GameObject* target;
};

TEST_F(TweenTest, MovesOneLocalCoordinateOverItsTimeAndStopsExactlyThere) {
    MoveTween& tween =
        move_to(*target, {.axis = Axis::X, .to = 0.0f, .seconds = 0.5f, .local = true});
    // 15 frames are 0.25 s, half of the move, so x is halfway from 40 to 0.
    frames(15);
    EXPECT_FLOAT_EQ(target->transform().local_position().x, 20.0f);
    EXPECT_TRUE(tween.moving());
    frames(15);
    EXPECT_FLOAT_EQ(target->transform().local_position().x, 0.0f);
    EXPECT_FLOAT_EQ(target->transform().local_position().y, 5.0f);
    EXPECT_FALSE(tween.moving());
    // Frames after the end must leave the value alone, with no drift or restart.
    frames(5);
    EXPECT_FLOAT_EQ(target->transform().local_position().x, 0.0f);
}

TEST_F(TweenTest, WorldTargetsAccountForTheParent) {
    // A move of no duration finishes on its first frame. World x 0 under a parent at 100 needs a
    // local x of -100.
    move_to(*target, {.axis = Axis::X, .to = 0.0f, .seconds = 0.0f, .local = false});
    frames(1);
    EXPECT_FLOAT_EQ(target->transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(target->transform().local_position().x, -100.0f);
}

TEST_F(TweenTest, ANewRequestForACoordinateTakesOverFromWhereItIsOthersGoOn) {
    MoveTween& x = move_to(*target, {.axis = Axis::X, .to = 0.0f, .seconds = 1.0f, .local = true});
    MoveTween& y = move_to(*target, {.axis = Axis::Y, .to = 65.0f, .seconds = 1.0f, .local = true});
    // Each axis has a tween of its own, so restarting one leaves the other running.
    EXPECT_NE(&x, &y);
    frames(30);
    EXPECT_FLOAT_EQ(target->transform().local_position().x, 20.0f);
    MoveTween& again =
        move_to(*target, {.axis = Axis::X, .to = 120.0f, .seconds = 1.0f, .local = true});
    // The second request for X reuses the existing tween, so two tweens never write the same
    // coordinate.
    EXPECT_EQ(&again, &x);
    EXPECT_EQ(x.requests, 2);
    frames(30);
    EXPECT_FLOAT_EQ(target->transform().local_position().x, 70.0f);  // from 20, halfway to 120
    // Y has had its full 60 frames, from 5 to 65, undisturbed by the restart of X.
    EXPECT_FLOAT_EQ(target->transform().local_position().y, 65.0f);
}

TEST_F(TweenTest, AMoveWaitsWhileTheObjectIsInactiveAndInGameTime) {
    move_to(*target, {.axis = Axis::X, .to = 0.0f, .seconds = 0.5f, .local = true});
    // Switching off the parent makes the button inactive too. The 60 frames are twice the move's
    // duration, so a tween that kept counting would have finished.
    parent->set_active(false);
    frames(60);
    parent->set_active(true);
    EXPECT_FLOAT_EQ(target->transform().local_position().x, 40.0f);
    // With the object active again, only the stopped game clock now holds the move back.
    engine->clock().set_time_scale(0.0f);
    frames(60);
    EXPECT_FLOAT_EQ(target->transform().local_position().x, 40.0f);
}

TEST_F(TweenTest, AUiObjectMovesItsRectAndKeepsItsDepthInTheTransform) {
    parent->add_rect().position = {100.0f, 20.0f};
    target->add_rect().position = {40.0f, 5.0f};
    target->transform().set_local_position({0.0f, 0.0f, -3.0f});
    // With rects, x and y are the sums of the rect positions, 100 + 40 and 20 + 5, while z comes
    // from the transform.
    EXPECT_EQ(world_position_of(*target), Vec3(140.0f, 25.0f, -3.0f));
    set_world_position_of(*target, {-395.0f, 60.0f, 0.0f});
    // Setting a world position takes off the parent's rect: -395 - 100 = -495 and 60 - 20 = 40.
    EXPECT_EQ(target->rect()->position, Vec2(-495.0f, 40.0f));
    EXPECT_FLOAT_EQ(target->transform().local_position().z, 0.0f);
    move_to(*target, {.axis = Axis::X, .to = 0.0f, .seconds = 0.0f, .local = true});
    frames(1);
    EXPECT_EQ(target->rect()->position, Vec2(0.0f, 40.0f));
}

TEST_F(TweenTest, AScaleTweenPulsesWhileEnabledAndRestsWhenDisabled) {
    auto& pulse = target->add_component<ScaleTween>();
    pulse.from = Vec3(1.0f);
    pulse.to = Vec3(1.2f);
    pulse.duration = 0.5f;
    frames(15);
    EXPECT_NEAR(target->transform().local_scale().x, 1.1f, 1e-5f);
    frames(15);
    EXPECT_NEAR(target->transform().local_scale().x, 1.2f, 1e-5f);
    // The pulse runs back after reaching its end: 1.1 at 15 frames, 1.2 at 30, 1.1 again at 45 and
    // 1.0 at 60.
    frames(15);
    EXPECT_NEAR(target->transform().local_scale().x, 1.1f, 1e-5f);
    // It follows real time, so a paused game does not stop the pulse.
    engine->clock().set_time_scale(0.0f);
    frames(15);
    EXPECT_NEAR(target->transform().local_scale().x, 1.0f, 1e-5f);
    // Five frames into the next pulse the scale is off its rest value, so the check after
    // disabling shows a real reset, made without waiting for a frame.
    frames(5);
    pulse.set_enabled(false);
    EXPECT_EQ(target->transform().local_scale(), Vec3(1.0f));
    frames(10);
    EXPECT_EQ(target->transform().local_scale(), Vec3(1.0f));
}

// A spin turns the object from the pose it was given, about its axis in the parent's axes, at its
// speed in real time: a paused game does not stop it.
TEST_F(TweenTest, ASpinTurnsTheObjectSteadilyFromItsPoseInRealTime) {
    // The tilt is about another axis than the spin, so the result shows whether the spin is
    // applied in the parent's axes or the object's own.
    const Quat tilted = quat_from_euler_degrees(Vec3(30.0f, 0.0f, 0.0f));
    target->transform().set_local_rotation(tilted);
    auto& spin = target->add_component<Spin>();
    // An axis of length 2 must turn no faster than a unit one; the expected rotation below uses
    // length 1.
    spin.axis = Vec3(0.0f, 2.0f, 0.0f);
    spin.speed = 90.0f;
    frames(1);  // awake, and the first 1/60 s
    const auto turned_by = [&](float degrees) {
        const Quat expected =
            glm::angleAxis(glm::radians(degrees), Vec3(0.0f, 1.0f, 0.0f)) * tilted;
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped; 1 means the poses match.
        return std::abs(glm::dot(target->transform().local_rotation(), expected));
    };
    // 90 degrees a second for 1/60 s is 1.5 degrees.
    EXPECT_GT(turned_by(1.5f), 0.99999f);
    frames(59);
    EXPECT_GT(turned_by(90.0f), 0.99999f);
    engine->clock().set_time_scale(0.0f);
    frames(120);
    // 120 frames with the game clock stopped add 180 degrees to the 90 already turned.
    EXPECT_GT(turned_by(270.0f), 0.99999f);
    // Ten degrees off gives cos(5°), about 0.996, which shows the comparison can tell a wrong
    // angle from a right one.
    EXPECT_LT(turned_by(260.0f), 0.9999f);
}

}  // namespace
}  // namespace vandor::testing
