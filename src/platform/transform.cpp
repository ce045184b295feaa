/*
 * Converts between local and world poses and caches the world values. Setters for world values
 * turn them into local ones through the parent and end in the local setters, which call changed to
 * mark the subtree stale. Reads go through world, which derives the parents first and then clears
 * the mark. An object with fresh world values therefore has fresh parents, and changed depends on
 * that when it stops at a stale object.
 */
#include "platform/transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.hpp"
#include "platform/game_object.hpp"

namespace vandor {

namespace {
const Transform* parent_of(const Transform& t) {
    GameObject* parent = t.game_object().parent();
    return parent ? &parent->transform() : nullptr;
}
}  // namespace

// The rightmost factor acts first: roll about Z, then pitch about X, then yaw about Y.
// euler_degrees_from_quat undoes exactly this order, so the two must change together.
Quat quat_from_euler_degrees(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

Vec3 euler_degrees_from_quat(const Quat& q) {
    // Inverse of yaw * pitch * roll: pitch from the forward axis' height, then yaw and roll.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[2] is the forward column, and a positive pitch tips it down, hence the minus. Rounding can
    // push the value just past 1, where asin would give NaN.
    const float pitch = std::asin(glm::clamp(-m[2][1], -1.0f, 1.0f));
    float yaw, roll;
    if (std::abs(m[2][1]) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, yaw and roll turn about the same line and cannot be told
        // apart, so yaw takes the whole turn and roll is 0.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    Vec3 degrees = glm::degrees(Vec3(pitch, yaw, roll));
    for (int i = 0; i < 3; ++i)
        if (degrees[i] < 0.0f) degrees[i] += 360.0f;
    return degrees;
}

Vec3 Transform::local_euler_angles() const {
    return euler_degrees_from_quat(local_rotation_);
}
void Transform::set_local_euler_angles(const Vec3& degrees) {
    set_local_rotation(quat_from_euler_degrees(degrees));
}

void Transform::changed() {
    if (stale_) return;
    stale_ = true;
    // Counts once between two derivations of the world values, however many setters run in
    // between.
    ++pose_changes_;
    if (pose_reported_) {
        // Cleared before the call, so a report requested during pose_changed stays set for the
        // next change.
        pose_reported_ = false;
        owner_.engine().physics().pose_changed(owner_);
    }
    for (GameObject* child : owner_.children()) child->transform().changed();
}

const Transform::World& Transform::world() const {
    if (!stale_) return world_;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), local_position_) *
                            glm::mat4_cast(local_rotation_) *
                            glm::scale(glm::mat4(1.0f), local_scale_);
    if (const Transform* p = parent_of(*this)) {
        const World& above = p->world();
        world_.matrix = above.matrix * local;
        world_.rotation = glm::normalize(above.rotation * local_rotation_);
        // Multiplied per axis without regard to rotation, so it is exact only while the axes line
        // up: under a parent scaled (2, 1, 1), a child turned 90 degrees about Z is stretched
        // along its own Y, yet this gives 2 for X.
        world_.scale = above.scale * local_scale_;
    } else {
        world_ = World{local, local_rotation_, local_scale_};
    }
    stale_ = false;
    return world_;
}

glm::mat4 Transform::local_to_world() const {
    return world().matrix;
}

Vec3 Transform::position() const {
    // The matrix' last column is the local position carried through the parents.
    return Vec3(world().matrix[3]);
}

Quat Transform::rotation() const {
    return world().rotation;
}

Vec3 Transform::lossy_scale() const {
    return world().scale;
}

void Transform::set_position(const Vec3& world) {
    const Transform* p = parent_of(*this);
    set_local_position(p ? p->inverse_transform_point(world) : world);
}

void Transform::set_rotation(const Quat& world) {
    const Transform* p = parent_of(*this);
    // World rotation is parent * local, so the parent's inverse goes on the left.
    set_local_rotation(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::euler_angles() const {
    return euler_degrees_from_quat(rotation());
}
void Transform::set_euler_angles(const Vec3& degrees) {
    set_rotation(quat_from_euler_degrees(degrees));
}

Vec3 Transform::forward() const {
    return rotation() * Vec3(0, 0, 1);
}
Vec3 Transform::right() const {
    return rotation() * Vec3(1, 0, 0);
}
Vec3 Transform::up() const {
    return rotation() * Vec3(0, 1, 0);
}

void Transform::look_at(const Vec3& target, const Vec3& world_up) {
    const Vec3 dir = target - position();
    // A target at the object's own position gives no direction and normalizing would yield NaN, so
    // the rotation stays.
    if (glm::length(dir) < 1e-6f) return;
    const Vec3 f = glm::normalize(dir);
    Vec3 up = world_up;
    // An up vector parallel to f leaves the turn about f undefined. With a target straight
    // overhead the dot product is 1 and +Z serves as up.
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = Vec3(0, 0, 1);
    // quatLookAtLH builds a rotation whose +Z faces `f`, which is our forward axis.
    set_rotation(glm::quatLookAtLH(f, up));
}

void Transform::translate(const Vec3& delta, Space space) {
    // The delta is rotated but not scaled, so (0, 0, 2) in Self space moves 2 world units whatever
    // the object's scale.
    set_position(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const Vec3& euler_degrees, Space space) {
    const Quat r = quat_from_euler_degrees(euler_degrees);
    if (space == Space::Self)
        set_local_rotation(local_rotation_ * r);
    else
        set_rotation(r * rotation());
}

Vec3 Transform::transform_point(const Vec3& local) const {
    return Vec3(local_to_world() * glm::vec4(local, 1.0f));
}

// Needs an invertible matrix, so no scale component here or in a parent may be zero.
Vec3 Transform::inverse_transform_point(const Vec3& world) const {
    return Vec3(glm::inverse(local_to_world()) * glm::vec4(world, 1.0f));
}

}  // namespace vandor
