/*
 * Makes the level records readable by name: the single function adds the objective enumeration and
 * four record types to the global type registry, pairing a text key with a member pointer for each
 * field. Level holds Objective and ScriptedBeat entries and Objective holds AssociatedObject
 * entries, and the inner types are registered before the types that contain them. Nothing is read
 * or built here.
 */
#include "mission/level_data.hpp"

#include "platform/reflection_builder.hpp"

namespace vandor {

void register_level_data() {
    TypeRegistry& types = TypeRegistry::global();
    // The strings are the names and the enumerators give the values, so a renamed string changes
    // what data must say while the stored number stays.
    types.enumeration<ObjectiveTypes>("ObjectiveTypes", {{"Secure", ObjectiveTypes::Secure},
                                                         {"Kill", ObjectiveTypes::Kill},
                                                         {"Rescue", ObjectiveTypes::Rescue}});
    types.record<AssociatedObject>("AssociatedObject")
        .field("DisableOnNext", &AssociatedObject::DisableOnNext)
        .field("Template", &AssociatedObject::Template)
        .field("AObject", &AssociatedObject::AObject)
        .field("Instanced", &AssociatedObject::Instanced)
        .field("Announced", &AssociatedObject::Announced);
    // Three keys here are spelled "Asociated", unlike their members; data must use the key's
    // spelling, so correcting one alone would part it from existing scenes.
    types.record<Objective>("Objective")
        .field("type", &Objective::type)
        .field("Text", &Objective::Text)
        .field("Marker", &Objective::Marker)
        .field("SwitchPlayer", &Objective::SwitchPlayer)
        .field("PositionRef", &Objective::PositionRef)
        .field("Use", &Objective::Use)
        .field("AsociatedObjectsToEnable", &Objective::AssociatedObjectsToEnable)
        .field("AsociatedObjectsToDisable", &Objective::AssociatedObjectsToDisable)
        .field("AsociatedObjects", &Objective::AssociatedObjects);
    types.record<ScriptedBeat>("ScriptedBeat")
        .field("Progress", &ScriptedBeat::Progress)
        .field("LogCurrent", &ScriptedBeat::LogCurrent)
        .field("LogProgressOne", &ScriptedBeat::LogProgressOne)
        .field("Hide", &ScriptedBeat::Hide)
        .field("ThenProgress", &ScriptedBeat::ThenProgress);
    types.record<Level>("Level")
        .field("Name", &Level::Name)
        .field("All", &Level::All)
        .field("Boss", &Level::Boss)
        .field("Beats", &Level::Beats)
        .field("SwitchPlayer", &Level::SwitchPlayer)
        .field("PositionRef", &Level::PositionRef);
}

}  // namespace vandor
