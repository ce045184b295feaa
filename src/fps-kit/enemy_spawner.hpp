#pragma once

#include "platform/component.hpp"

namespace vandor {

class EnemyController;

// A spawner as the kit's enemies know it: the component that created an enemy and wants to hear
// when that enemy is gone. The enemy AI calls unregister_spawned when its enemy dies.
class EnemySpawner : public Component {
  public:
    // `enemy`, created by this spawner, is gone; an enemy it does not know changes nothing.
    virtual void unregister_spawned(EnemyController& enemy) = 0;
};

}  // namespace vandor
