#pragma once

#include <cstdint>

#include "platform/component.hpp"

namespace vandor {

class EnemyController;

// A spawner as the kit knows it: the component that created an enemy and wants to hear when
// that enemy is gone (the enemy AI calls unregister_spawned when its enemy dies), and that the
// wave manager hands the enemies of each new wave to.
class EnemySpawner : public Component {
  public:
    // `enemy`, created by this spawner, is gone; an enemy it does not know changes nothing.
    virtual void unregister_spawned(EnemyController& enemy) = 0;
    // `count` more enemies to create, on top of those it has still to create.
    virtual void spawn_more(std::int32_t count) = 0;
};

}  // namespace vandor
