#pragma once

#include "platform/audio_clip.hpp"
#include "platform/component.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

// The player's hit points and death. The hit that takes them from above 0 to 0 or below is the
// player's death: 2 seconds of game time later the failure dialog opens, through the installed
// PlayerDeathListener (the dialogs), without the session controller. Every hit shows: the health
// bar's fill follows the hit points, a red flash fades over the view, the hurt sound plays.
class PlayerDamage : public Component {
  public:
    static constexpr double kFailureDialogDelaySeconds = 2.0;
    // The flash fades in real time, so slow motion does not hold it on screen.
    static constexpr float kFlashSeconds = 0.4f;
    static constexpr float kFlashOpacity = 0.3f;

    float hit_points = 100.0f;
    float max_hit_points = 100.0f;
    // Optional: a filled image for the hit points, an image over the view for the flash.
    ImageRef health_bar;
    ImageRef hurt_flash;
    AudioClipRef hurt_sound{"hurt"};

    bool alive() const { return hit_points > 0.0f; }
    // Takes `damage` off the hit points; true for the fatal hit. Later hits change the hit
    // points only, so a dead player asks for the failure dialog once.
    bool take_damage(float damage);
    // The death's final call: opens the failure dialog.
    void OpenFailureDialog();

    // The live player of the scene (active, enabled), or null when there is none.
    static PlayerDamage* live_player(const Engine& engine);

  protected:
    void start() override;
    void update() override;

  private:
    void show_health();
    float flash_left_ = 0.0f;
};

void register_player_damage();

}  // namespace vandor
