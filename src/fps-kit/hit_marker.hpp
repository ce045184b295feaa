#pragma once

#include "fps-kit/gunfire.hpp"
#include "platform/audio_clip.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

// The three forms of the hit marker, from the least to the most.
enum class HitMarkForm { Hit, Kill, HeadShot };

// The form a shot's report calls for (it struck a living enemy: `report.hits` above 0).
HitMarkForm hit_mark_form(const ShotReport& report);

// The mark round the crosshair that tells the player a shot struck an enemy: every image and text
// under its object lights up in the form's colour and fades out over `seconds` (a hit) or
// `kill_seconds` (a kill, a head shot) of real time, so that a slow-motion kill still reads at
// once. A kill swells the mark to `kill_scale` of its size, with a short pop; a head shot also
// shows `head_shot_mark`. Each hit plays `hit_sound` on the audio source of `speaker` (of the
// marker's own object when not set).
class HitMarker : public Component {
  public:
    float seconds = 0.25f;
    float kill_seconds = 0.5f;
    float kill_scale = 1.4f;
    Color hit_color{1.0f, 1.0f, 1.0f, 1.0f};
    Color kill_color{1.0f, 0.2f, 0.15f, 1.0f};
    Color head_shot_color{1.0f, 0.8f, 0.15f, 1.0f};
    ObjectRef head_shot_mark;
    AudioClipRef hit_sound;
    ObjectRef speaker;

    void show(HitMarkForm form);
    HitMarkForm form() const { return form_; }
    // How much of the mark still shows, 1 just after a hit and 0 when it has faded.
    float strength() const { return strength_; }

  protected:
    void awake() override;
    void update() override;
    // A mark hidden with its object (another camera draws) is not left to flash up again later.
    void on_disable() override;

  private:
    void paint();
    void play_hit_sound();

    HitMarkForm form_ = HitMarkForm::Hit;
    float strength_ = 0.0f;
    Vec3 rest_scale_{1.0f};
};

void register_hit_marker();

}  // namespace vandor
