/*
 * Works out from which objective on each trigger zone and each enemy that counts can be live in
 * one level. The constructor does it all: it first collects what the level's setup, the start
 * switches and the objectives turn on, then walks the scene and the placed templates with those
 * tables, and last adds the later waves. walk hands each live object to note_components, which
 * fills the two result lists and follows the mode's environment back into walk_template. Stages
 * are compared as plain integers, from kStart (-1) through the objective positions to kNever.
 */
#include "content-rules/level_reach.hpp"

#include <algorithm>

#include "content-rules/enemy_rules.hpp"
#include "content-rules/scene_walk.hpp"
#include "fps-kit/wave_manager.hpp"
#include "mission/environment_instantiate.hpp"
#include "mission/level_intro.hpp"
#include "mission/level_manager.hpp"
#include "mission/level_setup.hpp"
#include "mission/levels_handler.hpp"
#include "mission/npc_spawner1.hpp"
#include "mission/objective_trigger.hpp"
#include "mission/storyend.hpp"
#include "platform/active_switch.hpp"
#include "platform/physics/collider.hpp"
#include "session/game_dialog.hpp"

namespace vandor {

namespace {

// Templates that place templates (an environment holding a spawner of environments...) are
// followed this deep.
constexpr int kTemplateDepth = 4;

}  // namespace

// The level must have a slot, since its mode is read without a test, and a place in AllObjectives.
// The tables have to be full before the first walk, because own_stage reads them, and the waves
// come last because they need the spawners of scene and templates alike.
LevelReach::LevelReach(const CheckedScene& scene, const LevelsHandler& sequencer,
                       std::int32_t level)
    : scene_(scene), mode_(level_slot(level)->mode) {
    read_level_setup(level);
    read_start_switches();
    read_objectives(sequencer, level);
    for (GameObject* root : scene.roots()) walk(*root, kStart, false, 0);
    for (const Placement& p : placements_) walk_template(*p.placed, p.stage, 1);
    count_later_waves();
}

// Keeps the earliest stage whatever the order of calls: an object named by objectives 3 and 1
// stays at 1. An empty reference is ignored.
void LevelReach::switch_on(const GameObject* object, int stage) {
    if (!object) return;
    auto [it, fresh] = switched_on_.try_emplace(object, stage);
    if (!fresh) it->second = std::min(it->second, stage);
}

void LevelReach::read_level_setup(std::int32_t level) {
    const LevelSetup* setup = find_in_scene<LevelSetup>(scene_);
    if (!setup || static_cast<std::size_t>(level) >= setup->Levels.size()) return;
    const LevelLayout& layout = setup->Levels[static_cast<std::size_t>(level)];
    for (const ObjectRef& o : layout.Enable) setup_enabled_.insert(o.get());
    for (const ObjectRef& o : layout.Disable) setup_disabled_.insert(o.get());
}

void LevelReach::read_start_switches() {
    // These wake after the level's setup, so what they switch on stays on.
    for (GameObject* root : scene_.roots())
        for_each_object(*root, [&](GameObject& o) {
            // Only the object itself is switched on here; walk still holds it back until its
            // parents are live.
            if (o.get_component<ActiveSwitch>()) switch_on(&o, kStart);
            if (const auto* tally = o.get_component<Level_Manager>();
                tally && tally->remainder >= 0 &&
                static_cast<std::size_t>(tally->remainder) < tally->ActiveLevels.size())
                switch_on(tally->ActiveLevels[static_cast<std::size_t>(tally->remainder)].get(),
                          kStart);
            if (const auto* story = o.get_component<storyend>()) {
                switch_on(story->player.get(), kStart);
                switch_on(story->gameplay.get(), kStart);
            }
            if (const auto* intro = o.get_component<Level_Intro>())
                for (const ObjectRef& shown : intro->ToEnable) switch_on(shown.get(), kStart);
            if (const auto* dialogs = o.get_component<Game_Dialog>()) {
                const std::size_t plan = mode_ == GameMode::First ? 0 : 1;
                if (plan < dialogs->plans.size()) switch_on(dialogs->plans[plan].get(), kStart);
            }
        });
}

void LevelReach::read_objectives(const LevelsHandler& sequencer, std::int32_t level) {
    const Level& data = sequencer.AllObjectives[static_cast<std::size_t>(level)];
    for (std::size_t j = 0; j < data.All.size(); ++j) {
        const Objective& objective = data.All[j];
        const int stage = static_cast<int>(j);
        // Use gates the toggle list only; the associated objects below count either way.
        if (objective.Use)
            for (const ObjectRef& o : objective.AssociatedObjectsToEnable)
                switch_on(o.get(), stage);
        for (const AssociatedObject& entry : objective.AssociatedObjects) {
            if (entry.Template)
                placements_.push_back({&entry.Template, stage});
            else if (j > 0 || mode_ == GameMode::Second)
                // Mode 1 places the first objective's entries from templates only.
                switch_on(entry.AObject.get(), stage);
        }
    }
}

// Inside a template only the active flag counts. For a scene object, Disable wins over Enable: an
// active object that the setup disables and objective 2 switches on gets stage 2, not the start.
int LevelReach::own_stage(const GameObject& object, bool in_template) const {
    if (in_template) return object.active_self() ? kStart : kNever;
    const bool on_at_start = (object.active_self() || setup_enabled_.contains(&object)) &&
                             !setup_disabled_.contains(&object);
    if (on_at_start) return kStart;
    const auto it = switched_on_.find(&object);
    return it == switched_on_.end() ? kNever : it->second;
}

void LevelReach::walk(GameObject& object, int parent_stage, bool in_template, int depth) {
    // The later of the two wins: under a parent of stage 2, a child active at the start is live
    // from 2. kNever is the largest int, so it carries down and the whole branch can be dropped.
    const int stage = std::max(parent_stage, own_stage(object, in_template));
    if (stage == kNever) return;
    note_components(object, stage, depth);
    for (GameObject* child : object.children()) walk(*child, stage, in_template, depth);
}

void LevelReach::walk_template(const TemplateRef& placed, int stage, int depth) {
    // Also ends templates that place each other in a circle.
    if (depth > kTemplateDepth) return;
    if (GameObject* root = scene_.template_root(placed.name)) walk(*root, stage, true, depth);
}

void LevelReach::note_spawner(const NPCSpawner1& spawner, int stage) {
    // A spawner of 0 brings no one of its own.
    const std::int64_t own = std::max(spawner.NpcsToSpawn, 0);
    if (own > 0) enemies_.push_back({stage, own});
    if (const WaveManager* waves = spawner.waveController.get()) {
        auto [it, fresh] = wave_spawners_.try_emplace(waves);
        // The map is keyed by address and has no fixed order, so the separate list keeps the order
        // of the results steady.
        if (fresh) wave_order_.push_back(waves);
        it->second.push_back({stage, own});
    }
}

void LevelReach::count_later_waves() {
    for (const WaveManager* waves : wave_order_) {
        if (waves->wave_sizes.empty()) continue;
        std::vector<WaveSpawner> spawners = wave_spawners_[waves];
        std::stable_sort(
            spawners.begin(), spawners.end(),
            [](const WaveSpawner& a, const WaveSpawner& b) { return a.stage < b.stage; });
        const std::int64_t first_wave = std::max(waves->wave_sizes.front(), 0);
        std::int64_t spawned = 0;
        // With wave sizes 5, 6, 8 and spawners of 3 at stage 0 and 4 at stage 2, the sum reaches 7
        // at stage 2, so 14 later enemies are noted there. The break keeps them from being added
        // again.
        for (const WaveSpawner& spawner : spawners) {
            spawned += spawner.count;
            if (spawned < first_wave) continue;
            std::int64_t later = 0;
            for (std::size_t w = 1; w < waves->wave_sizes.size(); ++w)
                later += std::max(waves->wave_sizes[w], 0);
            if (later > 0) enemies_.push_back({spawner.stage, later});
            break;
        }
    }
}

void LevelReach::note_components(GameObject& object, int stage, int depth) {
    if (object.get_component<ObjectiveTrigger>())
        if (const Collider* zone = object.get_component<Collider>(); zone && zone->is_trigger)
            triggers_.push_back(stage);
    if (is_counted_enemy(object)) enemies_.push_back({stage, 1});
    if (const auto* spawner = object.get_component<NPCSpawner1>()) {
        // One counted template among several makes the spawner's whole number count, in keeping
        // with the generous estimate.
        const bool counted =
            std::any_of(spawner->NPCs.begin(), spawner->NPCs.end(), [&](const TemplateRef& t) {
                const GameObject* root = scene_.template_root(t.name);
                return root && is_counted_enemy(*root);
            });
        if (counted) note_spawner(*spawner, stage);
    }
    if (const auto* scenery = object.get_component<environment_instantiate>())
        walk_template(mode_ == GameMode::First ? scenery->Environment1 : scenery->Environment2,
                      stage, depth + 1);
}

}  // namespace vandor
