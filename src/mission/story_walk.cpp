/*
 * Walks an object toward a target one frame at a time, first waiting out the delay and then
 * stepping along the horizontal direction. The target's position is read afresh on each walking
 * frame, so a moving target is followed until `arrived_` is set, which ends the walk for good.
 */
#include "mission/story_walk.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/scene_problem.hpp"
#include "platform/value_check.hpp"

namespace vandor {

void StoryWalk::start() {
    if (!target.get())
        report_scene_problem(*this, "target", "no object is set; the character stands still");
}

void StoryWalk::update() {
    const GameObject* goal = target.get();
    if (arrived_ || !goal) return;
    const double dt = engine().clock().delta_time();
    waited_ += dt;
    if (waited_ < delay) return;
    Vec3 to_goal = goal->transform().position() - transform().position();
    to_goal.y = 0.0f;  // the walk keeps to the ground the character stands on
    const float distance = glm::length(to_goal);
    const float step = speed * static_cast<float>(dt);
    // At speed 1.5 and a frame of 0.1 s the step is 0.15; with 0.1 left the walk counts as
    // arrived, and the `min` below cuts the move to 0.1 so it does not overshoot. The 1e-4 bound
    // keeps the division from a near-zero length.
    if (distance <= step || distance <= 1e-4f) arrived_ = true;
    if (distance <= 1e-4f) return;
    const Vec3 direction = to_goal / distance;
    transform().look_at(transform().position() + direction);
    const Vec3 displacement = direction * std::min(step, distance);
    if (CharacterController* body = game_object().get_component<CharacterController>())
        body->move(displacement);
    else
        transform().translate(displacement, Space::World);
}

void StoryWalk::check_scene_values(const ValueCheck& check) {
    check.positive("speed", speed, StoryWalk{}.speed);
    check.non_negative("delay", delay, StoryWalk{}.delay);
}

void register_story_walk() {
    TypeRegistry::global()
        .component<StoryWalk>("StoryWalk")
        .field("target", &StoryWalk::target)
        .field("speed", &StoryWalk::speed)
        .field("delay", &StoryWalk::delay)
        .value_check(&StoryWalk::check_scene_values);
}

}  // namespace vandor
