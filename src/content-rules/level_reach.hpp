#pragma once

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game-state/level_index.hpp"

namespace vandor {

class CheckedScene;
class GameObject;
class LevelsHandler;
struct TemplateRef;
class NPCSpawner1;
class WaveManager;

// When things can come to life in one level of the gameplay scene, as far as the scene's data
// tells: from the level's start, once objective j has become current, or never. Generous by
// design: whatever some path of the data may bring to life counts as live (a deactivation after
// the start is never assumed), so a rule that finds too little here is sure of it.
//
// An object's own stage is the start when it is active in the file or enabled by the level's
// LevelSetup entry (and not disabled by it), or when one of the objects that switch others on at
// the start names it (the kill tally's scenery, the cutscene's player and gameplay, the intro's
// objects, the dialogs' plan of the mode, a show/hide switch); otherwise the first objective that
// brings it (its toggle list, or an entry without a template). An object is live from the latest
// stage of itself and its parents. Templates placed by objectives and the mode's environment are
// live from their placement, as far as they are active inside the template.
class LevelReach {
  public:
    static constexpr int kStart = -1;
    static constexpr int kNever = std::numeric_limits<int>::max();

    // Enemies whose kills count, live from `stage`: one object, a spawner's own count, or the
    // later waves of a wave manager.
    struct CountedEnemies {
        int stage;
        std::int64_t count;
    };

    LevelReach(const CheckedScene& scene, const LevelsHandler& sequencer, std::int32_t level);

    // The stage of every ObjectiveTrigger zone (with a trigger Collider) that can be live.
    const std::vector<int>& trigger_stages() const { return triggers_; }
    const std::vector<CountedEnemies>& counted_enemies() const { return enemies_; }

  private:
    void switch_on(const GameObject* object, int stage);
    void read_level_setup(std::int32_t level);
    void read_start_switches();
    void read_objectives(const LevelsHandler& sequencer, std::int32_t level);
    int own_stage(const GameObject& object, bool in_template) const;
    void walk(GameObject& object, int parent_stage, bool in_template, int depth);
    void walk_template(const TemplateRef& placed, int stage, int depth);
    void note_components(GameObject& object, int stage, int depth);
    void note_spawner(const NPCSpawner1& spawner, int stage);
    // The waves after the first that each wave manager's spawners lead to, as play gets there:
    // the spawners create the first wave by their own counts, and the next follows only once
    // as many of theirs as the first wave's size are down, so spawners that bring fewer bring
    // no later wave.
    void count_later_waves();

    const CheckedScene& scene_;
    GameMode mode_;
    std::unordered_set<const GameObject*> setup_enabled_;
    std::unordered_set<const GameObject*> setup_disabled_;
    std::unordered_map<const GameObject*, int> switched_on_;  // the earliest stage
    struct Placement {
        const TemplateRef* placed;
        int stage;
    };
    std::vector<Placement> placements_;
    std::vector<int> triggers_;
    std::vector<CountedEnemies> enemies_;
    struct WaveSpawner {
        int stage;
        std::int64_t count;  // its own, the first wave's share
    };
    // The counted spawners of each wave manager, in the order they were met.
    std::unordered_map<const WaveManager*, std::vector<WaveSpawner>> wave_spawners_;
    std::vector<const WaveManager*> wave_order_;
};

}  // namespace vandor
