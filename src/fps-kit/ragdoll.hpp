#pragma once

#include <vector>

#include "platform/component.hpp"

namespace vandor {

// An enemy's ragdoll: the limbs that take over from the animated body when the enemy dies.
// Each limb is a body of its own, so an enemy with fewer than two has no usable ragdoll and dies
// the plain way.
class Ragdoll : public Component {
  public:
    // The limbs, inactive while the enemy lives.
    std::vector<ObjectRef> bodies;
    // The body shown while the enemy lives; hidden when the ragdoll takes over.
    ObjectRef animated;

    // Two or more limbs are assigned.
    bool usable() const;
    bool active() const { return active_; }
    // Swaps the animated body for the limbs, in the pose they were placed in. Once only.
    void take_over();

  private:
    bool active_ = false;
};

void register_ragdoll();

}  // namespace vandor
