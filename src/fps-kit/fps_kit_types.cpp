#include "fps-kit/fps_kit_types.hpp"

#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/hit_zone.hpp"
#include "fps-kit/ragdoll.hpp"

namespace vandor {

void register_fps_kit_types() {
  register_enemy_damage();
  register_ragdoll();
  register_hit_zone();
}

} // namespace vandor
