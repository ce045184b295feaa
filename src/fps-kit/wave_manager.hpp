#pragma once

#include <cstdint>
#include <vector>

#include "fps-kit/enemy_spawner.hpp"
#include "platform/component.hpp"
#include "platform/routine.hpp"

namespace vandor {

// Runs the level's enemies in waves. The spawners that report to it enlist when they start and
// create the first wave by their own count; they tell it of every enemy of theirs that is gone,
// and once the enemies of the wave under way are down, the next wave follows after a pause: its
// enemies are shared out among the enlisted spawners, which create them.
class WaveManager : public Component {
  public:
    // Enemies in each wave, in order.
    std::vector<std::int32_t> wave_sizes;
    // Seconds of game time between the end of a wave and the start of the next.
    float wave_pause = 5.0f;
    // Position of the wave under way in wave_sizes; the number of waves once the last is over.
    std::int32_t current_wave = 0;
    // Enemies of the wave under way that are gone.
    std::int32_t killed_enemies = 0;

    // Enemies in the wave under way; 0 once the last wave is over.
    std::int32_t enemies_in_wave() const;
    // `spawner` creates the enemies of the waves to come; enlisting twice changes nothing.
    void enlist(EnemySpawner& spawner);
    // Waits wave_pause seconds of game time, then starts the next wave: current_wave moves on,
    // killed_enemies starts again from 0 and the new wave's enemies go to the enlisted spawners
    // (as evenly as they share, the first ones taking the rest). Runs on whichever component
    // starts it (a spawner). Nothing happens when the wave manager is gone by then, or when
    // another start has already moved it past the wave under way at the start.
    static Routine next_wave(Ref<WaveManager> waves);

  private:
    void hand_out_wave();

    std::vector<Ref<EnemySpawner>> spawners_;
};

void register_wave_manager();

}  // namespace vandor
