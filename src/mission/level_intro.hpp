#pragma once

#include <vector>

#include "platform/component.hpp"
#include "platform/handles.hpp"
#include "platform/render/camera.hpp"

namespace vandor {

class ValueCheck;

// The intro camera: shows a short opening view for `delay` seconds of game time, then starts the
// objective sequencer's mechanism and removes itself, so that the intro runs once per scene load.
// Its delay must end before the session controller freezes the level behind the play control,
// or the kill target is taken before the first objective's enemies are counted.
class Level_Intro : public Component {
  public:
    Ref<Camera> Cam;
    // Shown during the intro and hidden at its end.
    std::vector<ObjectRef> ToEnable;
    // Gives Cam its rotation when DontRotate is set; may be unassigned.
    ObjectRef CamDummy;
    bool DontRotate = false;
    // Length of the intro in seconds of game time.
    float delay = 0.0f;

    // The intro's end: hides ToEnable, starts the objective mechanism, removes this component.
    void EndIt();

    // The delay ends before the session controller freezes the level behind the play control.
    void check_scene_values(const ValueCheck& check);

  protected:
    void on_enable() override;

  private:
    void show_intro_objects(bool active);
    bool ended_ = false;
};

void register_level_intro();

}  // namespace vandor
