#pragma once

#include <cstdint>
#include <vector>

#include "fps-kit/enemy_controller.hpp"
#include "fps-kit/enemy_spawner.hpp"
#include "fps-kit/wave_manager.hpp"
#include "fps-kit/waypoint_group.hpp"
#include "platform/scene_file.hpp"

namespace vandor {

// The enemy spawner: from its own spot it creates up to NpcsToSpawn enemies, one every
// spawnDelay seconds of game time starting on the first frame, each from a template picked at
// random from NPCs, and sets each new enemy on the patrol route waypointGroup (or, with
// huntPlayer, running at the player). Done once it has created them all, even when they die,
// until its wave manager (waveController) hands it the enemies of a new wave.
class NPCSpawner1 : public EnemySpawner {
  public:
    // Time of the "last spawn" when the spawner starts, so that the first spawn is at once.
    static constexpr double kStartSpawnTime = -1024.0;

    // Told about the enemies this spawner unregisters; may be unassigned.
    Ref<WaveManager> waveController;
    // The template of the spawn under way.
    TemplateRef NPCTemplate;
    // Seconds of game time from one spawn to the next.
    float spawnDelay = 30.0f;
    // Game time of the last spawn, as precise as the clock, so that "more than spawnDelay later"
    // never flickers with rounding at the frame that lands exactly spawnDelay later.
    double spawnTime = kStartSpawnTime;
    // The enemy created last.
    ObjectRef NPCInstance;
    // Enemies created here and not yet unregistered.
    std::vector<Ref<EnemyController>> Npcs;
    // Patrol route handed to every new enemy.
    Ref<WaypointGroup> waypointGroup;
    // The waypoint new enemies start their route at.
    std::int32_t firstWaypoint = 1;
    // New enemies hunt the player and run to where the player is at once.
    bool huntPlayer = false;
    // The level tells the player of each arrival (a wave): the HUD marks these enemies at once.
    bool announced = false;
    std::int32_t NpcsToSpawn = 5;
    std::int32_t spawnedNpcAmt = 0;
    // Enemy templates to pick from; each carries an EnemyController.
    std::vector<TemplateRef> NPCs;

    // Creates one enemy from `NpcTemplate` at the spawner's pose and configures it; counts as a
    // spawn (time and amount) even when the template turns out to be unusable.
    void Spawn(const TemplateRef& NpcTemplate);
    // Forgets `NpcAI` when it is one of this spawner's enemies and counts it with the wave
    // manager, which moves on to the next wave once the wave under way is down.
    void UnregisterSpawnedNPC(EnemyController& NpcAI);
    void unregister_spawned(EnemyController& enemy) override { UnregisterSpawnedNPC(enemy); }
    // A wave manager's new wave: NpcsToSpawn grows by `count`, spawned at the usual pace.
    void spawn_more(std::int32_t count) override;

  protected:
    void start() override;
    void update() override;

  private:
    void configure(EnemyController& enemy);
    void run_at_player(EnemyController& enemy);

    bool reported_no_templates_ = false;
    bool reported_crowd_ = false;
};

void register_npc_spawner1();

}  // namespace vandor
