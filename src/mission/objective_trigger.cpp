/*
 * Turns the player's entry into a trigger zone into one step forward for the level's sequencer.
 * `awake` checks the zone's setup and reports a missing trigger without disabling anything. The
 * contact callback then latches `reached_`, calls the sequencer and, if asked, hides the zone.
 */
#include "mission/objective_trigger.hpp"

#include "mission/levels_handler.hpp"
#include "platform/physics/collider.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/scene_problem.hpp"

namespace vandor {

void ObjectiveTrigger::awake() {
    const Collider* zone = game_object().get_component<Collider>();
    if (!zone || !zone->is_trigger)
        report_scene_problem(*this, "",
                             "its object has no trigger Collider; the player cannot reach it");
}

void ObjectiveTrigger::on_trigger_enter(GameObject& other) {
    // Physics reaches inactive or disabled zones' components too; only a live zone counts.
    if (reached_ || !is_active_and_enabled() || other.tag() != "Player") return;
    // Latched before the sequencer runs, and also when there is none, so a repeated contact
    // neither advances the objective twice nor repeats the report.
    reached_ = true;
    if (LevelsHandler* sequencer = LevelsHandler::instance.get()) {
        sequencer->Progressed();
        if (!message.empty()) sequencer->settextontext(message);
    } else {
        report_scene_problem(*this, "",
                             "the scene has no LevelsHandler; the objective is not advanced");
    }
    if (hide_when_reached) game_object().set_active(false);
}

void register_objective_trigger() {
    TypeRegistry::global()
        .component<ObjectiveTrigger>("ObjectiveTrigger")
        .field("message", &ObjectiveTrigger::message)
        .field("hide_when_reached", &ObjectiveTrigger::hide_when_reached);
}

}  // namespace vandor
