/*
 * Takes an enemy from its first appearance to its death. `take_damage` lowers the hit points and
 * hands the fatal hit to `die`, which lets the ragdoll take over or tips the body over, then tells
 * the kill listener and the AI. After a ragdoll takeover, `update` sends one more report on a
 * later frame. The listener is fetched anew for each report, and having none installed is fine.
 */
#include "fps-kit/enemy_damage.hpp"

#include "fps-kit/enemy_controller.hpp"
#include "fps-kit/kill_listener.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/value_check.hpp"

namespace vandor {

bool EnemyDamage::take_damage(float damage, DeathPath path, const std::optional<Hit>& hit,
                              bool head_shot) {
    // Read before the subtraction, because `alive()` is worked out from the hit points. With 30
    // left, a hit of 50 leaves -20 and kills; a further 10 leaves -30 and returns false, so `die`
    // doesn't run twice.
    const bool was_alive = alive();
    hit_points -= damage;
    if (!was_alive || alive()) return false;
    die(path, hit, head_shot);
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
    if (KillListener* listener = InstalledKillListener::get(); listener && alive())
        listener->enemy_appeared(*this);
}

void EnemyDamage::update() {
    // A takeover in frame 120 is reported by the first update in frame 121 or later, never in the
    // frame of the death itself.
    if (!ragdoll_step_pending_ || engine().clock().frame_count() <= ragdoll_frame_) return;
    ragdoll_step_pending_ = false;
    if (KillListener* listener = InstalledKillListener::get()) listener->ragdoll_settled(*this);
}

void EnemyDamage::die(DeathPath path, const std::optional<Hit>& hit, bool head_shot) {
    KillListener* listener = InstalledKillListener::get();
    Ragdoll* ragdoll = game_object().get_component<Ragdoll>();
    auto* ai = game_object().get_component<EnemyController>();
    const bool counted = path == DeathPath::Ragdoll && ragdoll && ragdoll->usable();
    const Kill kill{*this, counted ? KillKind::Counted : KillKind::Plain, hit && hit->by_player,
                    head_shot, hit};
    if (counted) {
        // A ragdoll that is already active gets no second takeover and no `kill_counted`, but the
        // kill still reaches `enemy_killed` and the AI below.
        if (!ragdoll->active()) {
            if (listener) listener->kill_counted(kill);
            const std::optional<Push> push =
                hit ? std::optional<Push>(Push{hit->impulse, hit->point}) : std::nullopt;
            ragdoll->take_over(push, ai ? ai->velocity() : Vec3(0.0f));
            ragdoll_step_pending_ = true;
            ragdoll_frame_ = engine().clock().frame_count();
        }
    } else {
        engine().log().line(kPlainDeathLine);
        fall_plainly();
    }
    if (listener) listener->enemy_killed(kill);
    if (ai) ai->on_killed();
}

void EnemyDamage::fall_plainly() {
    // Without limbs to go limp, the body tips over backwards where it stood. A walking enemy's
    // position is the middle of its body, so it comes down by half its height to lie on the
    // ground.
    transform().rotate(Vec3(-90.0f, 0.0f, 0.0f));
    // World space matters here, since the rotation has just turned the body's own up axis to the
    // horizontal. At a height of 1.8 the shift is 0.2 - 0.9 = -0.7.
    if (const auto* walker = game_object().get_component<CharacterController>())
        transform().translate(Vec3(0.0f, kLyingHeight - 0.5f * walker->height, 0.0f), Space::World);
}

void EnemyDamage::start_kill_camera() {
    // Set before the camera is looked up, so slow motion starts even when the child is missing.
    engine().clock().set_time_scale(kKillCameraTimeScale);
    if (GameObject* camera = game_object().find_child(kKillCameraName))
        camera->set_active(true);
    else
        report(std::string("has no child named ") + kKillCameraName + "; no kill camera");
}

void EnemyDamage::report(const std::string& problem) const {
    engine().log().line("Enemy \"" + game_object().path() + "\": " + problem);
}

void EnemyDamage::check_scene_values(const ValueCheck& check) {
    // A fresh instance supplies the default, so the value passed here follows the one in the
    // header.
    check.required_positive("hit_points", hit_points, EnemyDamage{}.hit_points);
}

void register_enemy_damage() {
    TypeRegistry::global()
        .component<EnemyDamage>("EnemyDamage")
        .field("hit_points", &EnemyDamage::hit_points, {1, 100000})
        .value_check(&EnemyDamage::check_scene_values);
}

}  // namespace vandor
