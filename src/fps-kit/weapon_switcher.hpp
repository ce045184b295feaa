#pragma once

#include <cstdint>
#include <vector>

#include "fps-kit/gunfire.hpp"
#include "fps-kit/hands_input.hpp"
#include "platform/component.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

class HitMarker;
class Prefs;
class ValueCheck;
class Weapon;

// The player's hands: which of the guns is drawn, and the trigger, reload and weapon keys while
// the player is in control, worked by the player's step (PlayerController). Entry i of `weapons` is
// the shop's weapon i; the player switches among the owned ones ("Weapons<i>" is 0) with 1-5, the
// mouse wheel and the weapon panel's entries (Equip). When it starts it draws the weapon stored in
// "SelectedWeapon" if that index equals the process-wide selected-weapon number the shop sets,
// otherwise default_weapon, and logs "UnlockedWeapon" with the stored copy. Its object carries the
// guns' models and follows the main camera, so the drawn gun is in view (and hidden while another
// camera draws the picture, and the crosshair with it); the HUD shows the drawn gun and its rounds.
class WeaponSwitcher : public Component {
  public:
    std::vector<Ref<Weapon>> weapons;
    std::int32_t default_weapon = 0;
    TextRef weapon_text;
    TextRef ammo_text;
    Ref<HitMarker> hit_marker;
    // Shown while the player aims a scoped gun down its sights, and the crosshair hidden then, as
    // the scope has its own; both optional. Otherwise the crosshair's ticks show the drawn gun's
    // present spread (place_crosshair_ticks).
    ObjectRef scope;
    ObjectRef crosshair;
    // More of the HUD round the aim (the hit marker, the damage arcs): like the crosshair and the
    // gun, these show only while the player's own eye draws the picture, not an intro, story or
    // kill camera.
    std::vector<ObjectRef> eye_only;

    // Draws weapon `index` when the player owns it; anything else changes nothing.
    void Equip(std::int32_t index);
    // One physics step ending at game time `now`: while `in_control`, the weapon keys, then the
    // drawn gun's reload key and trigger; a reload under way completes in any case.
    void step(const HandsInput& input, bool in_control, double now);
    // The index of the drawn weapon; -1 before the switcher starts.
    std::int32_t equipped() const { return equipped_; }
    Weapon* drawn() const;
    // Every shot the player fired in this scene, and what it struck.
    const ShotReport& fired() const { return fired_; }

    static bool owned(const Prefs& prefs, std::int32_t index);
    // The live switcher of the scene (active, enabled), or null.
    static WeaponSwitcher* live(const Engine& engine);

    // `weapons` has one entry per weapon of the shop.
    void check_scene_values(const ValueCheck& check);

  protected:
    void start() override;
    void late_update() override;

  private:
    void draw(std::int32_t index);
    // The next owned weapon `step` places on, wrapping round.
    void cycle(int step);
    void show_hud();
    void show_model_in_view(const GameObject* eye);

    std::int32_t equipped_ = -1;
    ShotReport fired_;
    ObjectRef eye_;  // the main camera, found once
};

void register_weapon_switcher();

}  // namespace vandor
