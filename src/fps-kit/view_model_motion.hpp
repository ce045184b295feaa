#pragma once

#include <optional>

#include "platform/math.hpp"

namespace vandor {

// Where the gun in view sits away from its rest pose: an offset in its parent's units and a turn
// in degrees (pitch about X, nose down positive; yaw about Y, to the right positive; roll about Z).
struct ViewModelPose {
    Vec3 offset{0.0f};
    Vec3 turn{0.0f};
};

// The gun's recoil as its scene gives it.
struct ViewModelRecoil {
    float distance = 0.06f;  // how far it kicks back, units
    float angle = 4.0f;      // and up, degrees
};

// What the player does that moves the gun, one frame.
struct ViewModelWalk {
    float speed = 0.0f;   // horizontal, units per second
    float pace = 0.0f;    // the speed as a share of the walking speed
    Vec2 view{0.0f};      // the view's heading and pitch, degrees
    bool steady = false;  // aiming down the sights: the steps shake the gun less
};

// The motion of the gun in the player's hands beside its rest pose: the kick back and up after
// a shot, the drop when just drawn, the reload (lowered and rolled over to change the magazine,
// back up as it ends, at rest at its start and end), the bob of the steps (a figure of eight:
// side to side once and up and down twice a step cycle) and the sway as it lags behind a turn
// of the view. Time is passed in, so it holds at any frame rate.
class ViewModelMotion {
  public:
    // Just drawn: low, still, and no turn of the view to lag behind yet.
    void drawn();
    void shot() { kick_ = 1.0f; }
    // `dt` seconds more of the player's walk and view.
    void advance(float dt, const ViewModelWalk& walk);
    // The pose now, with the share of a reload under way that is done (0 to 1), if any.
    ViewModelPose pose(std::optional<float> reload, const ViewModelRecoil& recoil) const;

    float bob() const { return bob_; }
    const Vec2& sway() const { return sway_; }

  private:
    float kick_ = 0.0f;     // 1 right after a shot, settling to 0
    float lowered_ = 0.0f;  // 1 when just drawn, rising to 0
    float stride_ = 0.0f;   // the step cycle, radians: two steps a turn
    float bob_ = 0.0f;      // how hard the steps shake the gun: 0 standing, 1 at walking pace
    Vec2 sway_{0.0f};       // the gun's turn away from the view (heading, pitch), degrees
    std::optional<Vec2> last_view_;
};

}  // namespace vandor
