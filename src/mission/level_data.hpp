#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/handles.hpp"
#include "platform/scene_file.hpp"

namespace vandor {

// The data of every level, supplied by the gameplay scene: each level is a list of objectives,
// each objective a list of the objects that belong to it.

enum class ObjectiveTypes : std::int32_t {
    Secure = 0,  // completed by a scene event calling Progressed
    Kill = 1,    // its objects are enemies; completed when its enemy count reaches 0
    Rescue = 2,  // completed by a scene event calling Progressed
};

// One object of an objective: an enemy or any other object.
struct AssociatedObject {
    // Removed when the sequence moves past the objective.
    bool DisableOnNext = false;
    // When set, the object is created at run time from this template at AObject's pose.
    TemplateRef Template;
    // With a template: the placement marker. Without: the object itself, inactive until its
    // objective starts.
    ObjectRef AObject;
    // The instance last created from Template for this entry (run time).
    ObjectRef Instanced;
    // The level tells the player where this enemy is (a boss landing): the HUD marks it from its
    // placement, seen or not.
    bool Announced = false;
};

struct Objective {
    ObjectiveTypes type = ObjectiveTypes::Secure;
    // The player-facing line the HUD shows while this objective is current ("Search warehouse
    // A"); a Kill objective's line gets its progress after it ("1 / 3").
    std::string Text;
    // Where the HUD's world marker stands while this objective is current (its zone); none when
    // unassigned, inactive or once its zone has been reached.
    ObjectRef Marker;
    // Move the player to PositionRef when this objective becomes current.
    bool SwitchPlayer = false;
    ObjectRef PositionRef;
    // Apply the two toggle lists when the objective starts; empty slots are skipped.
    bool Use = false;
    std::vector<ObjectRef> AssociatedObjectsToEnable;
    std::vector<ObjectRef> AssociatedObjectsToDisable;
    // For a Kill objective, its enemies; their number is the objective's enemy count.
    std::vector<AssociatedObject> AssociatedObjects;
};

// A fixed beat of a level, run by the sequencer each time Progress has just reached `Progress`.
// Entry k of Hide is an entry position of the level's first objective, whose AObject goes.
struct ScriptedBeat {
    static constexpr std::int32_t kEveryStep = -1;
    static constexpr double kProgressSeconds = 3.0;

    std::int32_t Progress = kEveryStep;
    bool LogCurrent = false;      // logs "Current " followed by Progress
    bool LogProgressOne = false;  // logs "Current Progress 1"
    std::vector<std::int32_t> Hide;
    bool ThenProgress = false;  // Progressed again after kProgressSeconds
};

struct Level {
    std::string Name;  // the designer's label
    // The objectives in the order they are played.
    std::vector<Objective> All;
    // The last entry of the first objective is a boss: its placement is announced (mode 1).
    bool Boss = false;
    std::vector<ScriptedBeat> Beats;
    // Carried by the level data but never read: moves use the objective's own.
    bool SwitchPlayer = false;
    ObjectRef PositionRef;
};

// How many of a level's things play: `vandor check` lists a level past them, and the game, run
// anyway, holds the level to them with a log line.
struct LevelCounts {
    // Entries of one objective (a Kill objective's are its enemies); past them the rest go.
    static constexpr std::size_t kObjectiveEntries = 100;
    // Entries that place a template at one marker, which would stand inside one another; past
    // them the rest on that marker go.
    static constexpr std::size_t kOnOneMarker = 4;
    // Enemies whose kills count that a level can bring, so alive at once at worst; a spawner
    // waits while as many are alive.
    static constexpr std::int64_t kAliveAtOnce = 300;
};

// Registers the records and the enumeration for scenes.
void register_level_data();

}  // namespace vandor
