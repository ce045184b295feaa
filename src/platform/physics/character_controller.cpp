#include "platform/physics/character_controller.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

namespace {

// Gap kept between the capsule and what it touches, so the next sweep starts clear of it.
constexpr float kSkin = 0.02f;
constexpr int kSlideIterations = 3;
const Vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

CharacterController::Result CharacterController::move(const Vec3& displacement) {
    PhysicsWorld& world = engine().physics();
    // Characters walk into scenery, hit zones and each other; loose bodies (ragdolls, dropped
    // weapons) do not stop them.
    const QueryFilter filter{physics_layer::kStatic | physics_layer::kKinematic, &game_object()};
    const Vec3 start = transform().position();
    Vec3 position = start;
    Result result;

    const auto sweep = [&](const Vec3& from, const Vec3& to) {
        return world.sweep_capsule(radius, height, from, to, filter);
    };
    // Moves as far as the way is clear; returns the share of the way that was blocked.
    const auto advance = [&](const Vec3& delta) -> std::optional<SweepHit> {
        const float length = glm::length(delta);
        if (length < 1e-6f) return std::nullopt;
        const auto hit = sweep(position, position + delta);
        if (!hit) {
            position += delta;
            return std::nullopt;
        }
        const float travel = std::max(length * hit->fraction - kSkin, 0.0f);
        position += delta / length * travel;
        return hit;
    };

    Vec3 horizontal(displacement.x, 0.0f, displacement.z);
    const float vertical = displacement.y;
    const bool walking = glm::length(horizontal) > 1e-6f;

    // Up onto a step before walking, so a low kerb does not stop the walk.
    const float before_step = position.y;
    if (walking && step_offset > 0.0f) advance(kUp * step_offset);
    const float stepped_up = position.y - before_step;
    if (vertical > 0.0f) {
        if (advance(kUp * vertical)) result.blocked = true;
    }

    for (int i = 0; i < kSlideIterations && glm::length(horizontal) > 1e-6f; ++i) {
        const Vec3 from = position;
        const auto hit = advance(horizontal);
        if (!hit) break;
        result.blocked = true;
        const Vec3 done = position - from;
        horizontal -= Vec3(done.x, 0.0f, done.z);
        Vec3 wall(hit->normal.x, 0.0f, hit->normal.z);
        if (glm::length(wall) < 1e-4f) break;
        wall = glm::normalize(wall);
        horizontal -= wall * glm::dot(horizontal, wall);
    }

    // Down again: back off the step, the fall, and on level walks a step's height more so that
    // the character keeps to the ground going down stairs.
    const float snap = grounded_ && vertical <= 0.0f ? step_offset : 0.0f;
    const float down = stepped_up + std::max(-vertical, 0.0f) + snap;
    grounded_ = false;
    if (down > 1e-6f) {
        const auto hit = sweep(position, position - kUp * down);
        const float min_up = std::cos(glm::radians(std::clamp(slope_limit, 0.0f, 89.0f)));
        if (hit) {
            position.y -= std::max(down * hit->fraction - kSkin, 0.0f);
            grounded_ = hit->normal.y >= min_up;
        } else {
            position.y -= down - snap;
        }
    }

    transform().set_position(position);
    // A solid character is met where it now stands by the next step's triggers and the rays.
    if (solid) world.moved(game_object());
    result.grounded = grounded_;
    result.moved = position - start;
    return result;
}

void CharacterController::on_enable() {
    engine().physics().mark_dirty(game_object());
}

void CharacterController::on_disable() {
    engine().physics().mark_dirty(game_object());
}

void CharacterController::check_scene_values(const ValueCheck& check) {
    check.capsule(radius, height);
}

void register_character_controller() {
    TypeRegistry::global()
        .component<CharacterController>("CharacterController")
        .field("radius", &CharacterController::radius, {0.05, 5})
        .field("height", &CharacterController::height, {0.1, 10})
        .field("step_offset", &CharacterController::step_offset, {0, 2})
        .field("slope_limit", &CharacterController::slope_limit, {0, 90})
        .field("solid", &CharacterController::solid)
        .value_check(&CharacterController::check_scene_values);
}

}  // namespace vandor
