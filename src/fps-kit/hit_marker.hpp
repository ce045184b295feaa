#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

// The mark round the crosshair that tells the player a shot struck an enemy: the images of its
// object and of its children light up in hit_color, or kill_color when the shot killed, and fades
// out over `seconds` of real time (a slow-motion kill still reads at once). Invisible in between.
class HitMarker : public Component {
  public:
    float seconds = 0.25f;
    Color hit_color{1.0f, 1.0f, 1.0f, 1.0f};
    Color kill_color{1.0f, 0.2f, 0.15f, 1.0f};

    void show(bool kill);
    // How much of the mark still shows, 1 just after a hit and 0 when it has faded.
    float strength() const { return strength_; }

  protected:
    void awake() override;
    void update() override;

  private:
    void paint();

    Color color_{1.0f, 1.0f, 1.0f, 1.0f};
    float strength_ = 0.0f;
};

void register_hit_marker();

}  // namespace vandor
