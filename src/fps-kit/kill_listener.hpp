#pragma once

#include <optional>

#include "fps-kit/hit.hpp"
#include "platform/installed.hpp"

namespace vandor {

class EnemyDamage;

// Counted: the enemy's ragdoll takes over, and the kill counts towards the level's target.
// Plain: the body falls where it stood (no usable ragdoll, or a plain death asked for).
enum class KillKind { Counted, Plain };

// What an enemy's death reports.
struct Kill {
    EnemyDamage& victim;
    KillKind kind = KillKind::Plain;
    bool by_player = false;
    // The fatal hit was a head shot (see HitZone::kHeadShotRange).
    bool head_shot = false;
    // The fatal hit; none for a death dealt without one.
    std::optional<Hit> hit;
};

// The game's side of an enemy's life and death, installed by the mission. For one death the kit
// calls kill_counted (counted kills only) before the ragdoll takes over, enemy_killed after the
// ragdoll took over or the body fell, then stops the enemy's AI; ragdoll_settled follows on the
// first frame after a ragdoll took over.
class KillListener {
  public:
    virtual ~KillListener() = default;

    // A live enemy starts.
    virtual void enemy_appeared(EnemyDamage& enemy) = 0;
    virtual void kill_counted(const Kill& kill) = 0;
    virtual void enemy_killed(const Kill& kill) = 0;
    virtual void ragdoll_settled(EnemyDamage& enemy) = 0;
    // A head zone of `enemy` paid its head shot: the player's `hit` left the enemy without hit
    // points. Comes after the death's calls when the hit was the fatal one.
    virtual void head_shot(EnemyDamage& enemy, const Hit& hit) = 0;
};

using InstalledKillListener = Installed<KillListener>;

}  // namespace vandor
