#include "fps-kit/enemy_damage.hpp"

#include "fps-kit/enemy_controller.hpp"
#include "game-state/level_index.hpp"
#include "mission/enemies_finder.hpp"
#include "mission/level_manager.hpp"
#include "mission/levels_handler.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/value_check.hpp"

namespace vandor {

bool EnemyDamage::take_damage(float damage, DeathPath path, const std::optional<Push>& push) {
    const bool was_alive = alive();
    hit_points -= damage;
    if (!was_alive || alive()) return false;
    die(path, push);
    return true;
}

std::vector<EnemyDamage*> EnemyDamage::live_enemies(const Engine& engine) {
    std::vector<EnemyDamage*> live;
    const ClassInfo* type = TypeRegistry::global().find<EnemyDamage>();
    if (!type) return live;
    for (Component* c : engine.components_of(*type)) {
        auto* enemy = static_cast<EnemyDamage*>(c);
        if (enemy->is_active_and_enabled() && enemy->alive()) live.push_back(enemy);
    }
    return live;
}

void EnemyDamage::start() {
    if (EnemiesFinder* finder = EnemiesFinder::Instance(); finder && alive())
        finder->AddEnemy(game_object());
}

void EnemyDamage::update() {
    if (ragdoll_step_pending_ && engine().clock().frame_count() > ragdoll_frame_)
        after_ragdoll_took_over();
}

void EnemyDamage::die(DeathPath path, const std::optional<Push>& push) {
    Ragdoll* ragdoll = game_object().get_component<Ragdoll>();
    auto* ai = game_object().get_component<EnemyController>();
    if (path == DeathPath::Ragdoll && ragdoll && ragdoll->usable()) {
        if (!ragdoll->active()) {
            if (Level_Manager* tally = Level_Manager::Inatance.get())
                tally->countKillEnemies();
            else
                report("Level_Manager.Inatance is not set; the kill is not counted");
            ragdoll->take_over(push, ai ? ai->velocity() : Vec3(0.0f));
            ragdoll_step_pending_ = true;
            ragdoll_frame_ = engine().clock().frame_count();
        }
    } else {
        engine().log().line(kPlainDeathLine);
        fall_plainly();
    }
    if (LevelsHandler* sequencer = LevelsHandler::instance.get())
        sequencer->EnemyKilled();
    else
        report("LevelsHandler.instance is not set; the objectives do not hear of the death");
    if (ai) ai->on_killed();
    if (EnemiesFinder* finder = EnemiesFinder::Instance()) finder->RemoveThisEnemy(game_object());
}

void EnemyDamage::fall_plainly() {
    // Without limbs to go limp, the body tips over backwards where it stood. A walking enemy's
    // position is the middle of its body, so it comes down by half its height to lie on the
    // ground.
    transform().rotate(Vec3(-90.0f, 0.0f, 0.0f));
    if (const auto* walker = game_object().get_component<CharacterController>())
        transform().translate(Vec3(0.0f, kLyingHeight - 0.5f * walker->height, 0.0f), Space::World);
}

void EnemyDamage::after_ragdoll_took_over() {
    ragdoll_step_pending_ = false;
    if (LevelsHandler::enemiesCheck >= LevelsHandler::countEnemeis - 1) {
        engine().clock().set_time_scale(kKillCameraTimeScale);
        if (GameObject* camera = game_object().find_child(kKillCameraName))
            camera->set_active(true);
        else
            report(std::string("has no child named ") + kKillCameraName + "; no kill camera");
    }
    if (!mode_chosen(engine().prefs(), GameMode::First)) return;
    LevelsHandler::enemiesCheck += 1;
    if (LevelsHandler* sequencer = LevelsHandler::instance.get())
        sequencer->InitObjeiveMech();
    else
        report("LevelsHandler.instance is not set; no next enemy is placed");
    engine().log().line(std::to_string(LevelsHandler::enemiesCheck));
    engine().log().line(std::to_string(LevelsHandler::countEnemeis));
}

void EnemyDamage::report(const std::string& problem) const {
    engine().log().line("Enemy \"" + game_object().path() + "\": " + problem);
}

void EnemyDamage::check_scene_values(const ValueCheck& check) {
    check.required_positive("hit_points", hit_points, EnemyDamage{}.hit_points);
}

void register_enemy_damage() {
    TypeRegistry::global()
        .component<EnemyDamage>("EnemyDamage")
        .field("hit_points", &EnemyDamage::hit_points)
        .value_check(&EnemyDamage::check_scene_values);
}

}  // namespace vandor
