#pragma once

#include <vector>

#include "platform/component.hpp"

namespace vandor {

class ValueCheck;

// One difficulty's factors on every enemy's gun and eyes, and whether the player heals out of
// fire. Factors of 1 leave the enemies as the level designer tuned them.
struct DifficultyLevel {
    float accuracy = 1.0f;       // on the chance to hit
    float damage = 1.0f;         // on the damage per hit
    float reaction_time = 1.0f;  // on the delay from first seeing the player to the first shot
    float sight_range = 1.0f;    // on how far it sees
    bool health_regeneration = true;
    // How many enemies fire on the player at a time, taking turns (ShooterTurns); 0: any number.
    int shooters_at_once = 0;
};

// The scene's table of difficulties, entry i for `desktop.difficulty` i (0 Easy, 1 Normal,
// 2 Hard). The difficulty in force is read from the preference each time it is asked for, so a
// change made during play holds from the next shot.
class DifficultyTable : public Component {
  public:
    static constexpr std::size_t kLevelCount = 3;

    std::vector<DifficultyLevel> levels;

    // The difficulty the player chose (a stored value the game refuses reads as the default).
    static int chosen(const Engine& engine);
    // The chosen entry of the scene's table; without a table, or a short one, factors of 1.
    static const DifficultyLevel& in_force(const Engine& engine);

    void check_scene_values(const ValueCheck& check);
};

void register_difficulty_table();

}  // namespace vandor
