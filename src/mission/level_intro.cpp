/*
 * Runs the opening view and hands over to the objective sequencer. Enabling the component
 * optionally turns the camera to the dummy's rotation, shows the intro objects and schedules EndIt
 * after `delay`. EndIt hides the objects, starts the sequencer's mechanism and destroys the
 * component. The value check keeps the delay below the session controller's settling time.
 */
#include "mission/level_intro.hpp"

#include <string>

#include "mission/levels_handler.hpp"
#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/scene_problem.hpp"
#include "platform/scene_switches.hpp"
#include "platform/value_check.hpp"
#include "session/game_manager.hpp"

namespace vandor {

void Level_Intro::on_enable() {
    // The rotation is copied once, and only with both a dummy and DontRotate set; a missing camera
    // is reported only in that case.
    if (GameObject* dummy = CamDummy.get(); dummy && DontRotate) {
        if (Camera* camera = Cam.get())
            camera->transform().set_rotation(dummy->transform().rotation());
        else
            report_scene_problem(*this, "Cam", "no camera is set; the view keeps its rotation");
    }
    show_intro_objects(true);
    // EndIt is named by string, matching the op registered below; renaming one requires renaming
    // the other.
    invoke("EndIt", delay);
}

void Level_Intro::EndIt() {
    // Enabled twice before its end, the intro has two calls due; the mechanism starts once.
    if (ended_) return;
    ended_ = true;
    show_intro_objects(false);
    // Relies on the sequencer's instance being set by the time the delay has passed.
    LevelsHandler::instance->InitObjectiveMech();
    // Last, since the steps above still use this component's members.
    engine().destroy(*this);
}

void Level_Intro::show_intro_objects(bool active) {
    // The index goes into the field name, so a problem with the third slot is reported as
    // "ToEnable[2]".
    for (std::size_t i = 0; i < ToEnable.size(); ++i)
        set_required_active(*this, "ToEnable[" + std::to_string(i) + "]", ToEnable[i], active);
}

void Level_Intro::check_scene_values(const ValueCheck& check) {
    // Equality is refused too: the intro must end strictly before the settling time.
    if (delay >= Game_Manager::kSettleSeconds)
        check.problem("delay",
                      "must be below " +
                          ValueCheck::shown(static_cast<float>(Game_Manager::kSettleSeconds)) +
                          " s, found " + ValueCheck::shown(delay) +
                          " s: the level freezes behind the play control before the "
                          "intro ends, so the kill target is taken as 0");
}

void register_level_intro() {
    TypeRegistry::global()
        .component<Level_Intro>("Level_Intro")
        .field("Cam", &Level_Intro::Cam)
        .field("ToEnable", &Level_Intro::ToEnable)
        .field("CamDummie", &Level_Intro::CamDummy)
        .field("DontRotate", &Level_Intro::DontRotate)
        .field("delay", &Level_Intro::delay)
        .op("EndIt", &Level_Intro::EndIt)
        .value_check(&Level_Intro::check_scene_values);
}

}  // namespace vandor
