/*
 * Chooses the gun in the player's hands and passes input to it. start, Equip and cycle all switch
 * through draw, the one place that sets equipped_, so the active gun and the HUD change together.
 * In each physics step, step handles the weapon keys and then works the drawn gun, gathering its
 * reports in fired_. After the frame's updates, late_update refreshes the HUD, settles which of
 * gun, scope and crosshair can be seen, and moves this object to the camera.
 */
#include "fps-kit/weapon_switcher.hpp"

#include <string>

#include "fps-kit/hit_marker.hpp"
#include "fps-kit/player_controller.hpp"
#include "fps-kit/selected_weapon.hpp"
#include "fps-kit/spread_crosshair.hpp"
#include "fps-kit/weapon.hpp"
#include "game-state/pref_keys.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene_problem.hpp"
#include "platform/scene_switches.hpp"
#include "platform/value_check.hpp"

namespace vandor {

namespace {

bool follows(const GameObject& object, const GameObject& leader) {
    return &object == &leader || object.is_descendant_of(leader);
}

}  // namespace

bool WeaponSwitcher::owned(const Prefs& prefs, std::int32_t index) {
    return prefs.get_int(pref_keys::weapon_key(index)) == 0;
}

// Gives the first active and enabled switcher among the engine's components, or null when there is
// none or the type was never registered.
WeaponSwitcher* WeaponSwitcher::live(const Engine& engine) {
    const ClassInfo* type = TypeRegistry::global().find<WeaponSwitcher>();
    if (!type) return nullptr;
    for (Component* c : engine.components_of(*type))
        if (c->is_active_and_enabled()) return static_cast<WeaponSwitcher*>(c);
    return nullptr;
}

// Null before the first draw and whenever the entry no longer leads to a gun, so callers have to
// check.
Weapon* WeaponSwitcher::drawn() const {
    if (equipped_ < 0 || equipped_ >= static_cast<std::int32_t>(weapons.size())) return nullptr;
    return weapons[static_cast<std::size_t>(equipped_)].get();
}

void WeaponSwitcher::start() {
    Prefs& prefs = engine().prefs();
    const std::int32_t stored = prefs.get_int(pref_keys::kSelectedWeapon);
    engine().log().line(std::string(pref_keys::kUnlockedWeapon) +
                        std::to_string(prefs.get_int(pref_keys::kUnlockedWeapon)));
    const bool chosen_in_shop = stored == weapon_switcher::selected_weapon;
    const auto count = static_cast<std::int32_t>(weapons.size());
    // A stored index outside the list falls back to the default as well, so a list shorter than
    // the shop's does no harm.
    draw(chosen_in_shop && stored >= 0 && stored < count ? stored : default_weapon);
}

void WeaponSwitcher::Equip(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(weapons.size())) {
        report_scene_problem(*this, "weapons",
                             "there is no weapon " + std::to_string(index) + " to draw");
        return;
    }
    // Picking the gun already in hand or one not owned is ordinary play and passes silently; only
    // an index outside the list is reported.
    if (index == equipped_ || !owned(engine().prefs(), index)) return;
    draw(index);
}

// Asks nothing about ownership: Equip and cycle check that before they call it, and start does
// not.
void WeaponSwitcher::draw(std::int32_t index) {
    // Checked before any gun is put away, so a bad index leaves the present one in hand.
    if (index < 0 || index >= static_cast<std::int32_t>(weapons.size()) ||
        !weapons[static_cast<std::size_t>(index)]) {
        report_scene_problem(*this, "weapons[" + std::to_string(index) + "]",
                             "no weapon is set; nothing is drawn");
        return;
    }
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (Weapon* gun = weapons[i].get())
            gun->game_object().set_active(static_cast<std::int32_t>(i) == index);
    equipped_ = index;
    show_hud();
}

void WeaponSwitcher::cycle(int step) {
    const auto count = static_cast<std::int32_t>(weapons.size());
    // Stops one short of a full round, so it never comes back to the gun in hand; when no other
    // gun is owned, nothing changes.
    for (std::int32_t tried = 1; tried < count; ++tried) {
        // The remainder keeps its sign in C++, so count is added before the second one. With 5
        // weapons, going back from 0 gives -1, then 4.
        const std::int32_t next = ((equipped_ + step * tried) % count + count) % count;
        if (weapons[static_cast<std::size_t>(next)] && owned(engine().prefs(), next)) {
            draw(next);
            return;
        }
    }
}

void WeaponSwitcher::step(const HandsInput& input, bool in_control, double now) {
    if (in_control) {
        // A number key past the end of the list is left out here, so it does not reach Equip and
        // count as a scene problem. A key that does pick a gun goes before the wheel.
        if (input.weapon_pressed && *input.weapon_pressed < static_cast<int>(weapons.size()))
            Equip(*input.weapon_pressed);
        else if (input.weapon_scroll != 0)
            cycle(input.weapon_scroll > 0 ? 1 : -1);
    }
    // Looked up after the switch, so a gun drawn in this step can already take the trigger.
    Weapon* gun = drawn();
    if (!gun || !gun->is_active_and_enabled()) return;
    const HandsInput idle;
    // The gun is stepped even out of control, with nothing pressed, because its step is where a
    // reload finishes.
    const ShotReport shot = gun->step(in_control ? input : idle, now);
    fired_ += shot;
    if (shot.hits > 0)
        if (HitMarker* marker = hit_marker.get()) marker->show(hit_mark_form(shot));
}

void WeaponSwitcher::late_update() {
    // After everything has moved the view, so the gun is drawn exactly where the eye is, and
    // after the guns' own updates (a reload that completed this frame).
    show_hud();
    GameObject* eye = eye_.get();
    // Searched for again whenever the reference comes up empty, such as after the camera has been
    // destroyed.
    if (!eye) eye_ = eye = engine().find_with_tag("MainCamera");
    // Comes before the early return, so the visibility is settled with no camera too, or when this
    // object already hangs under it.
    show_model_in_view(eye);
    // An object that is the camera or sits below it moves along by itself and needs no copying.
    if (!eye || follows(game_object(), *eye)) return;
    transform().set_position(eye->transform().position());
    transform().set_rotation(eye->transform().rotation());
}

// The gun is seen through the player's eye only: while another camera draws the picture (the
// intro, a cutscene, the kill camera) it would stand in the street where the eye was, and the
// crosshair and the marks round it would aim at nothing. Looking through a scope, the player sees
// the scope, not the gun.
void WeaponSwitcher::show_model_in_view(const GameObject* eye) {
    const Weapon* gun = drawn();
    const PlayerController* player = PlayerController::live(engine());
    const Camera* view = active_camera(engine());
    // Without an active camera or a known eye, the picture counts as the player's own, so nothing
    // is hidden for lack of one.
    const bool through_eye = !view || !eye || &view->game_object() == eye;
    const bool scoped = gun && gun->scoped && player && player->aiming();
    // Scope and crosshair exclude each other, and under another camera both are off.
    set_optional_active(scope, scoped && through_eye);
    set_optional_active(crosshair, !scoped && through_eye);
    if (GameObject* cross = crosshair.get(); cross && !scoped)
        place_crosshair_ticks(engine(), *cross, gun);
    for (const ObjectRef& part : eye_only) set_optional_active(part, through_eye);
    if (GameObject* model = gun ? gun->model.get() : nullptr)
        model->set_active(through_eye && !scoped);
}

void WeaponSwitcher::show_hud() {
    const Weapon* gun = drawn();
    if (UiText* name = weapon_text.get()) name->text = gun ? gun->weapon_name : "";
    if (UiText* ammo = ammo_text.get()) {
        if (!gun)
            ammo->text = "";
        else if (gun->reloading())
            ammo->text = "Reloading";
        else
            ammo->text = std::to_string(gun->rounds()) + " / " + std::to_string(gun->magazine);
    }
}

void WeaponSwitcher::check_scene_values(const ValueCheck& check) {
    // A place in the list is also the weapon's number in the preference keys, so the list has to
    // match the shop's count.
    check.entries("weapons", weapons.size(), static_cast<std::size_t>(pref_keys::kWeaponCount),
                  "weapon");
}

// selected_weapon is shared by the whole process and outlives the switchers, so the reset sets it
// back to 0.
void register_weapon_switcher() {
    TypeRegistry::global()
        .component<WeaponSwitcher>("WeaponSwitcher")
        .field("weapons", &WeaponSwitcher::weapons)
        .field("default_weapon", &WeaponSwitcher::default_weapon)
        .field("weapon_text", &WeaponSwitcher::weapon_text)
        .field("ammo_text", &WeaponSwitcher::ammo_text)
        .field("hit_marker", &WeaponSwitcher::hit_marker)
        .field("scope", &WeaponSwitcher::scope)
        .field("crosshair", &WeaponSwitcher::crosshair)
        .field("eye_only", &WeaponSwitcher::eye_only)
        .static_field("selected_weapon", &weapon_switcher::selected_weapon)
        .op("Equip", &WeaponSwitcher::Equip)
        .reset([] { weapon_switcher::selected_weapon = 0; })
        .value_check(&WeaponSwitcher::check_scene_values);
}

}  // namespace vandor
