// The FPS kit's actions, through the kit's own damage handling: kill and headshot on enemies,
// the count of live enemies, and the player's death.

#include <algorithm>
#include <functional>

#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/hit_zone.hpp"
#include "fps-kit/player_damage.hpp"
#include "platform/engine.hpp"
#include "script/script_builtins.hpp"
#include "script/script_commands.hpp"

namespace vandor {

namespace {

// The distance of the scripted head shot: well inside the head-shot range.
constexpr float kHeadShotDistance = 5.0f;

std::optional<DeathPath> death_path(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    if (args.size() < 2) return DeathPath::Ragdoll;
    if (!args[1].quoted && args[1].text == "ragdoll") return DeathPath::Ragdoll;
    if (!args[1].quoted && args[1].text == "plain") return DeathPath::Plain;
    ctx.malformed("\"" + args[1].text + "\" is not a way to die: write ragdoll or plain");
    return std::nullopt;
}

EnemyDamage* enemy_at(ScriptContext& ctx, const ScriptWord& path) {
    GameObject* object = ctx.object(path);
    if (!object) return nullptr;
    auto* enemy = object->get_component<EnemyDamage>();
    if (!enemy) ctx.fail(object->path() + " is not an enemy (it has no EnemyDamage component)");
    return enemy;
}

// Ragdoll (the default) dies through the enemy's ragdoll where it has one, the plain way
// otherwise; plain always dies the plain way.
void kill(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto path = death_path(ctx, args);
    if (!path) return;
    if (!args[0].quoted && args[0].text == "all") {
        if (!ctx.require_running()) return;
        const auto live = EnemyDamage::live_enemies(ctx.engine());
        if (live.empty()) return ctx.fail("no live enemies to kill");
        for (EnemyDamage* enemy : live) enemy->take_damage(enemy->hit_points, *path);
        return;
    }
    EnemyDamage* enemy = enemy_at(ctx, args[0]);
    if (!enemy) return;
    if (!enemy->alive()) return ctx.fail(enemy->game_object().path() + " is already dead");
    enemy->take_damage(enemy->hit_points, *path);
}

HitZone* head_zone_of(EnemyDamage& enemy) {
    std::function<HitZone*(GameObject&)> search = [&](GameObject& o) -> HitZone* {
        if (auto* zone = o.get_component<HitZone>();
            zone && zone->zone == HitZoneKind::Head && zone->owner() == &enemy)
            return zone;
        for (GameObject* child : o.children())
            if (HitZone* found = search(*child)) return found;
        return nullptr;
    };
    return search(enemy.game_object());
}

// A hit that leaves the enemy with no hit points; on an enemy already dead, one more such hit.
void headshot(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    EnemyDamage* enemy = enemy_at(ctx, args[0]);
    if (!enemy) return;
    HitZone* head = head_zone_of(*enemy);
    if (!head) return ctx.fail(enemy->game_object().path() + " has no head zone");
    if (head->damage_multiplier <= 0.0f)
        return ctx.fail("the head zone " + head->game_object().path() + " takes no damage");
    Hit hit;
    hit.damage = (std::max(enemy->hit_points, 0.0f) + 1.0f) / head->damage_multiplier;
    hit.distance = kHeadShotDistance;
    hit.by_player = true;
    hit.explosive = false;
    head->take_hit(hit);
}

void expect_enemies(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto expected = ctx.integer(args[0]);
    if (!expected || !ctx.require_running()) return;
    const auto live = EnemyDamage::live_enemies(ctx.engine()).size();
    if (static_cast<std::int64_t>(live) != *expected)
        ctx.fail(std::to_string(live) + (live == 1 ? " live enemy" : " live enemies"));
}

// The player's hit points drop to 0; the kit opens the failure dialog 2 s of game time later.
void player_die(ScriptContext& ctx, const std::vector<ScriptWord>&) {
    if (!ctx.require_running()) return;
    PlayerDamage* player = PlayerDamage::live_player(ctx.engine());
    if (!player) return ctx.fail("no live player (no active PlayerDamage component)");
    if (!player->alive()) return ctx.fail(player->game_object().path() + " is already dead");
    player->take_damage(player->hit_points);
}

}  // namespace

void add_fps_kit_commands() {
    ScriptCommands::add("kill", "PATH|all [ragdoll|plain]", kill);
    ScriptCommands::add("headshot", "PATH", headshot);
    ScriptCommands::add("expect enemies", "N", expect_enemies);
    ScriptCommands::add("player-die", "", player_die);
}

}  // namespace vandor
