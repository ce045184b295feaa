/*
 * Creates enemies at a steady pace and keeps track of those not yet unregistered. Each frame
 * update checks the amount, the time and the crowd before it picks a template, and Spawn then
 * creates, configures and counts the enemy. Amounts are running totals: spawnedNpcAmt is not
 * lowered by a death, so a new wave raises NpcsToSpawn instead. Deaths come back through
 * UnregisterSpawnedNPC, which feeds the wave manager.
 */
#include "mission/npc_spawner1.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "fps-kit/enemy_damage.hpp"
#include "mission/level_data.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/scene_problem.hpp"

namespace vandor {

namespace {

constexpr const char* kPlayerTag = "Player";

}  // namespace

void NPCSpawner1::start() {
    spawnTime = kStartSpawnTime;
    if (WaveManager* waves = waveController.get()) waves->enlist(*this);
}

void NPCSpawner1::update() {
    if (spawnedNpcAmt >= NpcsToSpawn) return;
    // With the default delay of 30 the first limit is -1024 + 30 = -994, already past at time 0.
    // The tolerance keeps a frame exactly on the limit from counting as later.
    if (engine().clock().time() <= spawnTime + spawnDelay + kTimeEpsilon) return;
    // Counts the live enemies of the whole engine, not just this spawner's. spawnTime stays as it
    // is, so an overdue spawn follows as soon as there is room.
    if (static_cast<std::int64_t>(EnemyDamage::live_enemies(engine()).size()) >=
        LevelCounts::kAliveAtOnce) {
        if (!reported_crowd_)
            report_scene_problem(*this, "NpcsToSpawn",
                                 "the level has " + std::to_string(LevelCounts::kAliveAtOnce) +
                                     " enemies alive, as many as it plays with at once; the "
                                     "spawner waits until fewer are");
        // Not cleared again here, so a long wait gives one report instead of one per frame.
        reported_crowd_ = true;
        return;
    }
    if (NPCs.empty()) {
        if (!reported_no_templates_)
            report_scene_problem(*this, "NPCs", "the list is empty; no enemy is spawned");
        reported_no_templates_ = true;
        return;
    }
    // The upper bound has to be exclusive, as the pick indexes the list directly.
    const int pick = engine().device().random_range(0, static_cast<int>(NPCs.size()));
    NPCTemplate = NPCs[static_cast<std::size_t>(pick)];
    Spawn(NPCTemplate);
}

void NPCSpawner1::Spawn(const TemplateRef& NpcTemplate) {
    if (!NpcTemplate) return;
    GameObject* instance =
        engine().instantiate(NpcTemplate, transform().position(), transform().rotation());
    NPCInstance = instance;
    EnemyController* enemy = instance ? instance->get_component<EnemyController>() : nullptr;
    if (enemy) {
        Npcs.emplace_back(enemy);
        configure(*enemy);
    } else if (instance) {
        report_scene_problem(*this, "NPCs",
                             "template \"" + NpcTemplate.name +
                                 "\" has no EnemyController; the enemy is not set up");
    }
    // An unusable template still counts, so that a broken one cannot spawn on every frame.
    spawnTime = engine().clock().time();
    // Comes after configure, so the enemy's own spawn() has run before it is given a destination.
    if (huntPlayer && enemy) run_at_player(*enemy);
    spawnedNpcAmt += 1;
}

// Adds to the running total: 5 and a count of 3 give 8, so a spawner that stopped at 5 creates
// three more. A negative count adds nothing.
void NPCSpawner1::spawn_more(std::int32_t count) {
    // Held to the counter's range: a wave can never wrap it round to a negative count.
    NpcsToSpawn = static_cast<std::int32_t>(std::min<std::int64_t>(
        std::int64_t{NpcsToSpawn} + std::max(count, 0), std::numeric_limits<std::int32_t>::max()));
}

// The route and hunting settings are written before enemy.spawn(), so they are in place when it
// runs.
void NPCSpawner1::configure(EnemyController& enemy) {
    enemy.spawner = game_object().get_component<EnemySpawner>();
    if (huntPlayer) enemy.hunt_player = true;
    enemy.spawned = true;
    enemy.waypoints = waypointGroup.get();
    enemy.patrol = false;
    enemy.stand_watch = false;
    enemy.first_waypoint = firstWaypoint;
    enemy.spawn();
    if (announced)
        if (auto* damage = enemy.game_object().get_component<EnemyDamage>())
            damage->announced = true;
}

void NPCSpawner1::run_at_player(EnemyController& enemy) {
    GameObject* player = engine().find_with_tag(kPlayerTag);
    if (!player)
        return report_scene_problem(
            *this, "huntPlayer", "no active object tagged \"Player\"; the enemy keeps its route");
    enemy.move_to(player->transform().position(), true);
}

void NPCSpawner1::UnregisterSpawnedNPC(EnemyController& NpcAI) {
    const auto known = std::find_if(Npcs.begin(), Npcs.end(), [&](const Ref<EnemyController>& r) {
        return r.id() == NpcAI.id();
    });
    // An enemy already removed ends here, so a second call for the same one cannot count twice
    // towards the wave.
    if (known == Npcs.end()) return;
    Npcs.erase(known);
    WaveManager* waves = waveController.get();
    // Without an enabled wave manager the enemy is still forgotten, but no wave advances.
    if (!waves || !waves->enabled()) return;
    waves->killed_enemies += 1;
    if (waves->killed_enemies >= waves->enemies_in_wave())
        start_routine(WaveManager::next_wave(waveController));
}

void register_npc_spawner1() {
    TypeRegistry::global()
        .component<NPCSpawner1>("NPCSpawner1")
        .field("waveController", &NPCSpawner1::waveController)
        .field("NPCTemplate", &NPCSpawner1::NPCTemplate)
        .field("spawnDelay", &NPCSpawner1::spawnDelay, {0, 3600})
        .field("spawnTime", &NPCSpawner1::spawnTime)
        .field("NPCInstance", &NPCSpawner1::NPCInstance)
        .field("Npcs", &NPCSpawner1::Npcs)
        .field("waypointGroup", &NPCSpawner1::waypointGroup)
        .field("firstWaypoint", &NPCSpawner1::firstWaypoint)
        .field("huntPlayer", &NPCSpawner1::huntPlayer)
        .field("announced", &NPCSpawner1::announced)
        .field("NpcsToSpawn", &NPCSpawner1::NpcsToSpawn, {0, 50})
        .field("spawnedNpcAmt", &NPCSpawner1::spawnedNpcAmt, {0, 50})
        .field("NPCs", &NPCSpawner1::NPCs);
}

}  // namespace vandor
