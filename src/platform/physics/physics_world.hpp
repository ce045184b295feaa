#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/clock.hpp"
#include "platform/handles.hpp"
#include "platform/math.hpp"

namespace vandor {

class Collider;
class Engine;
class GameObject;

// What a query meets. Static: colliders without a body, also those moved by code (scenery, hit
// zones); Dynamic: bodies the world moves; Kinematic: bodies moved by code (kinematic rigid
// bodies, characters); Trigger: trigger colliders of any kind.
namespace physics_layer {
inline constexpr std::uint32_t kStatic = 1u << 0;
inline constexpr std::uint32_t kDynamic = 1u << 1;
inline constexpr std::uint32_t kKinematic = 1u << 2;
inline constexpr std::uint32_t kTrigger = 1u << 3;
inline constexpr std::uint32_t kSolid = kStatic | kDynamic | kKinematic;
}  // namespace physics_layer

// A query's filter: the layers it meets, and an object whose whole subtree it passes through
// (the shooter, the walker).
struct QueryFilter {
    std::uint32_t layers = physics_layer::kSolid;
    const GameObject* ignore = nullptr;
};

struct RayHit {
    GameObject* object = nullptr;  // the object of the collider that was hit
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

struct SweepHit {
    GameObject* object = nullptr;
    Vec3 normal{0.0f};
    float fraction = 1.0f;  // of the way from the start to the end, where the shape first touches
};

// The scene's physics: colliders, rigid bodies, joints and characters, stepped at the clock's
// fixed 60 Hz of game time (so slower under a lower time scale and frozen at 0), with the touches
// that begin in a step delivered after it through Engine::report_contact. Bodies follow their
// components: they appear when a collider is enabled and go when it is disabled or destroyed.
// Queries see what code moved where it stood at the frame's first physics step (so every query of
// a frame agrees), characters where they last moved, and what was switched on or off at once.
class PhysicsWorld {
  public:
    static constexpr double kStepSeconds = Clock::kFixedStepSeconds;
    static constexpr float kGravity = -9.81f;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Brings the world up to what the scene changed since the last frame (bodies switched on or
    // off, poses moved by code); before the frame's steps, and by the first query of a frame.
    void sync();
    // One fixed step of kStepSeconds, then the contacts it began.
    void step();
    // Shows the moving bodies `since_last_step` seconds of game time past the last step, so that
    // they move smoothly on frames between steps (slow motion).
    void show_between_steps(double since_last_step);
    // Steps taken since the world was made.
    std::uint64_t steps() const;

    // The object's colliders, body, character or joints changed: rebuilt before the next step or
    // query.
    void mark_dirty(GameObject& object);
    // Code moved the object: its body (if it is not one the world moves) is at once where it now
    // stands, for the next step and query.
    void moved(GameObject& object);
    // The object's world pose may have changed since its body last read it (told by its
    // Transform): the body follows at the next sync.
    void pose_changed(GameObject& object);
    // The object was given another parent: the still colliders in its subtree may be carried by
    // another character, or by none, from the next sync.
    void parent_changed(GameObject& object);

    std::optional<RayHit> raycast(const Vec3& from, const Vec3& direction, float max_distance,
                                  const QueryFilter& filter = {});
    // The objects whose colliders overlap the sphere, each once.
    std::vector<GameObject*> overlap_sphere(const Vec3& center, float radius,
                                            const QueryFilter& filter = {});
    // Moves an upright capsule (radius, end-to-end height, centred on its position) from `from`
    // to `to` and reports the first solid it meets.
    std::optional<SweepHit> sweep_capsule(float radius, float height, const Vec3& from,
                                          const Vec3& to, const QueryFilter& filter = {});

    std::size_t body_count() const;
    // Joints formed in the world.
    std::size_t joint_count() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vandor
