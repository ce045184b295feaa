#pragma once

#include "platform/math.hpp"

namespace vandor {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of one object relative to its parent; world values are derived
// through the parents on every read, so a moved parent never leaves a child stale.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    const Vec3& local_position() const { return local_position_; }
    const Quat& local_rotation() const { return local_rotation_; }
    const Vec3& local_scale() const { return local_scale_; }
    void set_local_position(const Vec3& p) { local_position_ = p; }
    void set_local_rotation(const Quat& r) { local_rotation_ = glm::normalize(r); }
    void set_local_scale(const Vec3& s) { local_scale_ = s; }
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

  private:
    GameObject& owner_;
    Vec3 local_position_{0.0f};
    Quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 local_scale_{1.0f};
};

}  // namespace vandor
