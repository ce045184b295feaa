#pragma once

#include "platform/audio_clip.hpp"
#include "platform/component.hpp"

namespace vandor {

class PlayerDamage;

// Tells a live player that the next hits may be the last: below `threshold` hit points the
// images of its object and its children (the bands of a vignette round the view) show, pulsing with
// a heartbeat played every `beat_seconds` of real time on the object's audio source. Hidden
// otherwise.
class LowHealthWarning : public Component {
  public:
    Ref<PlayerDamage> player;
    float threshold = 30.0f;
    float beat_seconds = 0.9f;
    float opacity = 0.55f;  // at the height of a beat
    AudioClipRef heartbeat{"heartbeat"};

    bool warning() const { return warning_; }

  protected:
    void awake() override;
    void update() override;

  private:
    void paint(float alpha);

    bool warning_ = false;
    double next_beat_at_ = 0.0;  // real time
};

void register_low_health_warning();

}  // namespace vandor
