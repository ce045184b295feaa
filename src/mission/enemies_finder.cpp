/*
 * Keeps a list of enemies and picks the one the player is looking at. start takes the view from
 * the MouseLook camera, other code adds and removes enemies, and FindTargetEnemy reads both. Until
 * a view is found, no query returns a target.
 */
#include "mission/enemies_finder.hpp"

#include <algorithm>

#include "fps-kit/mouse_look.hpp"
#include "platform/component_lookup.hpp"
#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/scene_problem.hpp"

namespace vandor {

EnemiesFinder* EnemiesFinder::Instance() {
    // The lookup is repeated whenever the cached finder is empty or gone; without a current engine
    // the result is null.
    if (!_instance && Engine::has_current())
        _instance = first_active_component<EnemiesFinder>(Engine::current());
    return _instance.get();
}

void EnemiesFinder::start() {
    if (MouseLook* view = first_active_component<MouseLook>(engine()))
        Player = &view->game_object();
    else
        report_scene_problem(*this, "Player",
                             "the scene has no active MouseLook camera; no enemy can be targeted");
}

void EnemiesFinder::AddEnemy(GameObject& enemy) {
    Enemies.emplace_back(&enemy);
}

// Drops one registration per call, so an enemy added twice can still be targeted after one
// removal. The erase keeps the order of the rest, which decides who is found first.
void EnemiesFinder::RemoveThisEnemy(GameObject& enemy) {
    const ObjectRef gone(&enemy);
    const auto first = std::find(Enemies.begin(), Enemies.end(), gone);
    if (first != Enemies.end()) Enemies.erase(first);
}

// Returns the first match in list order, which need not be the nearest enemy or the best centred.
GameObject* EnemiesFinder::FindTargetEnemy() const {
    const GameObject* view = Player.get();
    if (!view) return nullptr;
    const Vec3 eye = view->transform().position();
    const Vec3 forward = view->transform().forward();
    for (const ObjectRef& entry : Enemies) {
        GameObject* enemy = entry.get();
        if (!enemy) continue;
        const Vec3 to_aim = enemy->transform().position() + Vec3(0.0f, kAimHeight, 0.0f) - eye;
        const float distance = glm::length(to_aim);
        // An aim point in the eye has no direction; it is not in sight.
        if (distance <= 0.0f) continue;
        // Dividing by the distance makes the dot product a cosine. An aim point 10 units ahead and
        // 1 to the side gives about 0.995 and matches; 1.2 to the side gives about 0.993 and does
        // not.
        if (glm::dot(forward, to_aim / distance) > kAimCone) return enemy;
    }
    return nullptr;
}

void EnemiesFinder::Restart() {
    engine().scenes().load(engine().scenes().active_index());
}

// The reset callback empties _instance, so the next Instance call searches afresh.
void register_enemies_finder() {
    TypeRegistry::global()
        .component<EnemiesFinder>("EnemiesFinder")
        .static_field("_instance", &EnemiesFinder::_instance)
        .reset([] { EnemiesFinder::_instance.reset(); })
        .field("Player", &EnemiesFinder::Player)
        .field("Enemies", &EnemiesFinder::Enemies)
        .op("Restart", &EnemiesFinder::Restart);
}

}  // namespace vandor
