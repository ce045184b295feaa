#pragma once

#include <cstdint>

#include "platform/math.hpp"

namespace vandor {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of one object relative to its parent. World values are derived
// through the parents and kept until this object or one of its parents changes, so a moved parent
// never leaves a child stale and a still one costs nothing to read.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    const Vec3& local_position() const { return local_position_; }
    const Quat& local_rotation() const { return local_rotation_; }
    const Vec3& local_scale() const { return local_scale_; }
    // Setting the value an object already has changes nothing, so what reads its pose does not
    // read it again.
    void set_local_position(const Vec3& p) {
        if (p == local_position_) return;
        local_position_ = p;
        changed();
    }
    void set_local_rotation(const Quat& r) {
        const Quat unit = glm::normalize(r);
        if (unit == local_rotation_) return;
        local_rotation_ = unit;
        changed();
    }
    void set_local_scale(const Vec3& s) {
        if (s == local_scale_) return;
        local_scale_ = s;
        changed();
    }
    Vec3 local_euler_angles() const;
    void set_local_euler_angles(const Vec3& degrees);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossy_scale() const;
    void set_position(const Vec3& world);
    void set_rotation(const Quat& world);
    Vec3 euler_angles() const;
    void set_euler_angles(const Vec3& degrees);

    Vec3 forward() const;  // +Z of this object in world space
    Vec3 right() const;    // +X
    Vec3 up() const;       // +Y

    // Turns the object so that its forward axis points at `target` (world), keeping `world_up` up.
    void look_at(const Vec3& target, const Vec3& world_up = Vec3(0, 1, 0));
    // Moves by `delta`, measured along the object's own axes or the world's.
    void translate(const Vec3& delta, Space space = Space::Self);
    void rotate(const Vec3& euler_degrees, Space space = Space::Self);

    Vec3 transform_point(const Vec3& local) const;
    Vec3 inverse_transform_point(const Vec3& world) const;
    glm::mat4 local_to_world() const;

    GameObject& game_object() const { return owner_; }

    // Grows whenever the world pose may have changed (this object's own values, a parent's or
    // the parent itself): a reader that kept the count knows whether to read the pose again.
    std::uint32_t pose_changes() const { return pose_changes_; }
    // The object was given another parent: the world values of it and its subtree are derived
    // again.
    void parent_changed() { changed(); }
    // The physics world is told of the next change of the world pose (PhysicsWorld::pose_changed),
    // once: it asks again after it has read the pose.
    void report_next_pose_change() { pose_reported_ = true; }

  private:
    struct World {
        glm::mat4 matrix{1.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
    };

    // Marks this object's world values and those of its subtree to be derived again. A stale
    // object's subtree is stale too, so a second change before any read stops at once.
    void changed();
    const World& world() const;

    GameObject& owner_;
    Vec3 local_position_{0.0f};
    Quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 local_scale_{1.0f};
    mutable World world_;
    mutable bool stale_ = true;
    std::uint32_t pose_changes_ = 0;
    bool pose_reported_ = false;
};

}  // namespace vandor
