#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "fps-kit/gun_action.hpp"
#include "fps-kit/gunfire.hpp"
#include "fps-kit/hands_input.hpp"
#include "fps-kit/view_model_motion.hpp"
#include "platform/audio_clip.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

class ValueCheck;

// One of the player's guns, as the scene defines it, with its model in view. Shots are hit-scan
// from the player's eye along the view (see WeaponSwitcher for who pulls the trigger): each
// pellet scatters within `spread` and reaches `range`; an explosive gun sets off a blast of
// `blast_radius` where its shot lands. Every shot is heard by the enemies within noise_radius.
// The object is active while the gun is in the player's hands.
class Weapon : public Component {
  public:
    std::string weapon_name;
    float damage = 20.0f;        // per pellet; at the centre of a blast
    float fire_interval = 0.3f;  // seconds between shots
    float range = 100.0f;        // units
    float spread = 1.0f;         // degrees off the aim, at most
    std::int32_t pellets = 1;    // rays per shot
    std::int32_t magazine = 12;
    float reload_time = 1.5f;  // seconds
    bool automatic = false;
    bool explosive = false;
    float blast_radius = 0.0f;  // explosive guns only
    float push = 2.0f;          // impulse of a pellet, or of a blast at its centre, on bodies
    float noise_radius = 40.0f;
    float recoil = 0.06f;       // how far the model kicks back, units
    float recoil_angle = 4.0f;  // and up, degrees
    Color tracer_color{1.0f, 0.9f, 0.55f, 0.8f};
    // Aimed down its sights, the view magnifies this much; a scoped gun shows the scope instead
    // of its model.
    float aim_zoom = 1.3f;
    bool scoped = false;
    AudioClipRef shot_sound;
    AudioClipRef reload_sound{"reload"};
    AudioClipRef empty_sound{"dry_fire"};
    ObjectRef
        model;  // moved by recoil, the raise when drawn, the reload, the walk and the view's turns
    ObjectRef muzzle;        // where tracers start; the eye when not set
    ObjectRef muzzle_flash;  // shown for a moment after each shot

    // One physics step of the gun in the player's hands, ending at game time `now`: a reload that
    // is due completes, the reload key starts one, then the trigger (held, and pressed since the
    // last step) fires at most one shot.
    ShotReport step(const HandsInput& input, double now);
    // Starts a reload (with its sound) unless the magazine is full or one is under way.
    bool reload(double now);

    std::int32_t rounds() const { return action_ ? action_->rounds() : magazine; }
    bool reloading() const { return action_ && action_->reloading(); }
    // Degrees the next shot may stray by now: the gun's spread for the player's stance and pace,
    // widened for a moment by each shot.
    float present_spread() const;

    // A gun's numbers must all be given (a blast radius for an explosive one) and none may be
    // negative; a bad one is reported and the gun plays with the default instead.
    void check_scene_values(const ValueCheck& check);

  protected:
    void awake() override;
    void on_enable() override;
    void update() override;
    void on_disable() override;

  private:
    ShotReport fire();
    ShotReport fire_pellet(const Vec3& eye, const Vec3& aim, const GameObject* shooter,
                           float steadiness);
    void animate_model(float dt);

    std::optional<GunAction> action_;
    Vec3 model_rest_position_{0.0f};
    Quat model_rest_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    ViewModelMotion motion_;
    float bloom_ = 0.0f;  // recent firing (shot_spread)
    double flash_until_ = -1.0;
};

void register_weapon();

}  // namespace vandor
