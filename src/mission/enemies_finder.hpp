#pragma once

#include <vector>

#include "platform/component.hpp"

namespace vandor {

// The target finder: a registry of enemies with one query, the first registered enemy that lies
// almost exactly in the player's line of sight. It also reloads the scene.
class EnemiesFinder : public Component {
  public:
    // An enemy is aimed at this far above its position (world up).
    static constexpr float kAimHeight = 1.5f;
    // Cosine of the largest angle, about 6.28 degrees, between the view and an aim point.
    static constexpr float kAimCone = 0.994f;

    // The finder of the loaded scene, looked up on first use.
    inline static Ref<EnemiesFinder> _instance{"EnemiesFinder._instance"};

    // The player's view: the object of the scene's MouseLook camera, taken on starting.
    ObjectRef Player;
    // Registered enemies in registration order; an enemy may be registered more than once.
    std::vector<ObjectRef> Enemies;

    // _instance, first looked up in the loaded scene when it is empty or gone; null when the
    // scene has no active finder.
    static EnemiesFinder* Instance();
    void AddEnemy(GameObject& enemy);
    // Removes the first registration of `enemy`, if any.
    void RemoveThisEnemy(GameObject& enemy);
    // The first registered enemy, in registration order, whose aim point lies strictly within
    // the cone around Player's forward axis, at any distance; null when none does or when
    // Player is not set. Enemies that are gone are skipped.
    GameObject* FindTargetEnemy() const;
    // Loads the active scene again by its build position.
    void Restart();

  protected:
    void start() override;
};

void register_enemies_finder();

}  // namespace vandor
