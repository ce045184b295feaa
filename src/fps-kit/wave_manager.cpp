/*
 * Moves the level from one wave to the next. Spawners put themselves on a list through enlist; the
 * next_wave routine waits out the pause, moves current_wave on, and has hand_out_wave split the
 * new wave among the spawners that still exist.
 */
#include "fps-kit/wave_manager.hpp"

#include "platform/reflection_builder.hpp"

namespace vandor {

std::int32_t WaveManager::enemies_in_wave() const {
    if (current_wave < 0 || static_cast<std::size_t>(current_wave) >= wave_sizes.size()) return 0;
    return wave_sizes[static_cast<std::size_t>(current_wave)];
}

void WaveManager::enlist(EnemySpawner& spawner) {
    for (const Ref<EnemySpawner>& known : spawners_)
        if (known.id() == spawner.id()) return;
    spawners_.emplace_back(&spawner);
}

void WaveManager::hand_out_wave() {
    std::vector<EnemySpawner*> live;
    for (const Ref<EnemySpawner>& ref : spawners_)
        if (EnemySpawner* spawner = ref.get()) live.push_back(spawner);
    if (live.empty()) return;
    const std::int32_t size = enemies_in_wave();
    const auto count = static_cast<std::int32_t>(live.size());
    for (std::int32_t i = 0; i < count; ++i) {
        // The remainder goes one each to the first spawners: 10 enemies over 4 spawners make 3, 3,
        // 2 and 2.
        const std::int32_t share = size / count + (i < size % count ? 1 : 0);
        if (share > 0) live[static_cast<std::size_t>(i)]->spawn_more(share);
    }
}

Routine WaveManager::next_wave(Ref<WaveManager> waves) {
    const WaveManager* at_start = waves.get();
    if (!at_start) co_return;
    // Noted before the wait, so when several routines wait on the same wave, the first to move it
    // on makes the others stop.
    const std::int32_t ending = at_start->current_wave;
    co_await wait_seconds(at_start->wave_pause);
    // Looked up afresh, as the manager may have been destroyed during the wait.
    WaveManager* manager = waves.get();
    if (!manager || manager->current_wave != ending) co_return;
    // Stops at the number of waves, where enemies_in_wave gives 0 and no spawner is asked for
    // more.
    if (static_cast<std::size_t>(manager->current_wave) < manager->wave_sizes.size())
        manager->current_wave += 1;
    manager->killed_enemies = 0;
    manager->hand_out_wave();
}

void register_wave_manager() {
    TypeRegistry::global()
        .component<WaveManager>("WaveManager")
        .field("wave_sizes", &WaveManager::wave_sizes, {0, 50})
        .field("wave_pause", &WaveManager::wave_pause, {0, 600})
        .field("current_wave", &WaveManager::current_wave)
        .field("killed_enemies", &WaveManager::killed_enemies);
}

}  // namespace vandor
