#pragma once

#include <optional>

#include "fps-kit/shooter_turns.hpp"
#include "platform/audio_clip.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

class DamageArcs;

// The player's hit points and death. The hit that takes them from above 0 to 0 or below is the
// player's death: 2 seconds of game time later the failure dialog opens, through the installed
// PlayerDeathListener (the dialogs), without the session controller. Every hit shows: the health
// bar's fill and the number beside it follow the hit points, a red flash fades over the view, the
// hurt sound plays, and a hit from a known place shows an arc pointing at it. Out of fire for
// `regeneration_delay` seconds of game time, a live player heals at `regeneration_rate`, where
// the difficulty in force allows it.
class PlayerDamage : public Component {
  public:
    static constexpr double kFailureDialogDelaySeconds = 2.0;
    // The flash fades in real time, so slow motion does not hold it on screen.
    static constexpr float kFlashSeconds = 0.4f;
    static constexpr float kFlashOpacity = 0.3f;

    float hit_points = 100.0f;
    float max_hit_points = 100.0f;
    // Optional: a filled image and a number for the hit points, an image over the view for the
    // flash, the arcs that point at a shooter.
    ImageRef health_bar;
    TextRef health_text;
    ImageRef hurt_flash;
    AudioClipRef hurt_sound{"hurt"};
    Ref<DamageArcs> damage_arcs;
    float regeneration_delay = 5.0f;  // seconds of game time without a hit
    float regeneration_rate = 10.0f;  // hit points per second of game time

    bool alive() const { return hit_points > 0.0f; }
    // Takes `damage` off the hit points (down to 0 at the most), from a shot fired at `from` when
    // it is known; true for the fatal hit. Later hits change nothing, so a dead player asks for
    // the failure dialog once.
    bool take_damage(float damage, const std::optional<Vec3>& from = std::nullopt);
    // The death's final call: opens the failure dialog.
    void OpenFailureDialog();

    // The enemies' turns at firing on this player.
    ShooterTurns& shooter_turns() { return shooter_turns_; }

    // The live player of the scene (active, enabled), or null when there is none.
    static PlayerDamage* live_player(const Engine& engine);

  protected:
    void start() override;
    void update() override;

  private:
    void show_health();
    void regenerate();

    float flash_left_ = 0.0f;
    double last_hit_at_ = -1.0e9;  // game time
    ShooterTurns shooter_turns_;
};

void register_player_damage();

}  // namespace vandor
