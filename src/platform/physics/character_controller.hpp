#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

class ValueCheck;

// An upright capsule that walks through the scene by code: it slides along what it meets,
// climbs steps up to step_offset, stands on slopes up to slope_limit and never passes through a
// solid. Its object's position is the capsule's centre. A solid character is also a body in the
// world that shots hit and triggers notice; a non-solid one only moves (enemies, whose hit zones
// are their solid parts).
class CharacterController : public Component {
  public:
    float radius = 0.4f;
    float height = 1.8f;  // end to end
    float step_offset = 0.35f;
    float slope_limit = 50.0f;  // degrees
    bool solid = true;

    // What a move did.
    struct Result {
        bool grounded = false;  // stands on something it can stand on
        bool blocked = false;   // met a wall and was stopped or turned
        Vec3 moved{0.0f};
    };

    // Moves by `displacement` (world units), as far as the scene lets it.
    Result move(const Vec3& displacement);
    bool grounded() const { return grounded_; }

    void check_scene_values(const ValueCheck& check);

  protected:
    void on_enable() override;
    void on_disable() override;

  private:
    bool grounded_ = false;
};

void register_character_controller();

}  // namespace vandor
