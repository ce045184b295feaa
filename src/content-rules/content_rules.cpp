/*
 * Hands out the enemy, zone and level rules as one ordered list.
 */
#include "content-rules/content_rules.hpp"

#include "content-rules/enemy_rules.hpp"
#include "content-rules/level_rules.hpp"

namespace vandor {

std::vector<SceneRule> content_rules() {
    return {check_enemies, check_zones, check_levels};
}

}  // namespace vandor
