// The FPS kit's actions, through the kit itself: kill and headshot on enemies through their
// damage handling; aim, fire and move as a player would, through the view, the trigger and the
// walk; the count of live enemies, the player's hit points, the weapon in the player's hands,
// where the newest hit came from, the difficulty in force, crouching and aiming down the sights
// with the field of view they give, where the view looks, and the player's death.

#include <algorithm>
#include <cmath>

#include "fps-kit/damage_arcs.hpp"
#include "fps-kit/difficulty.hpp"
#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/hit_zone_search.hpp"
#include "fps-kit/player_controller.hpp"
#include "fps-kit/player_damage.hpp"
#include "fps-kit/weapon_switcher.hpp"
#include "platform/desktop_settings.hpp"
#include "platform/engine.hpp"
#include "platform/math.hpp"
#include "platform/render/camera.hpp"
#include "script/script_builtins.hpp"
#include "script/script_commands.hpp"
#include "script/script_numbers.hpp"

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

PlayerController* live_player_controller(ScriptContext& ctx) {
    if (!ctx.require_running()) return nullptr;
    PlayerController* player = PlayerController::live(ctx.engine());
    if (!player) ctx.fail("no live player (no active PlayerController component)");
    return player;
}

// The view turns at an enemy's head zone (its body zone with `body`), or at any other object.
void aim(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const bool at_body = args.size() > 1;
    if (at_body && (args[1].quoted || args[1].text != "body"))
        return ctx.malformed("\"" + args[1].text + "\" is not a part to aim at: write body");
    GameObject* target = ctx.object(args[0]);
    if (!target) return;
    PlayerController* player = live_player_controller(ctx);
    if (!player) return;
    Vec3 point = target->transform().position();
    if (auto* enemy = target->get_component<EnemyDamage>()) {
        HitZone* zone = find_hit_zone(*enemy, at_body ? HitZoneKind::Body : HitZoneKind::Head);
        if (!zone)
            return ctx.fail(target->path() + " has no " + (at_body ? "body" : "head") + " zone");
        point = hit_zone_centre(zone->game_object());
    } else if (at_body) {
        return ctx.fail(target->path() + " is not an enemy (it has no EnemyDamage component)");
    }
    player->look_at(point);
}

// The trigger is pressed, held for SECONDS of real time (one frame without), then let go.
void fire(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    if (!live_player_controller(ctx)) return;
    Input& input = ctx.engine().input();
    input.fire = true;
    input.fire_pressed = true;
    if (args.empty())
        ctx.run_frames(1);
    else
        ScriptCommands::run(ctx, "wait", {args[0]});
    ctx.engine().input().fire = false;
}

// The player walks with that input for SECONDS of game time, as the walk keys would move it.
void move(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    Vec2 wish{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const auto value = ctx.decimal(args[static_cast<std::size_t>(axis)]);
        if (!value) return;
        if (*value < -1.0 || *value > 1.0)
            return ctx.malformed("a walking input is between -1 and 1 (" +
                                 args[static_cast<std::size_t>(axis)].text + ")");
        (axis == 0 ? wish.y : wish.x) = static_cast<float>(*value);
    }
    PlayerController* player = live_player_controller(ctx);
    if (!player) return;
    player->set_scripted_move(wish);
    ScriptCommands::run(ctx, "wait-game", {args[2]});
    if (PlayerController* still = PlayerController::live(ctx.engine()))
        still->set_scripted_move({});
}

void expect_health(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto expected = ctx.decimal(args[0]);
    if (!expected || !ctx.require_running()) return;
    const PlayerDamage* player = PlayerDamage::live_player(ctx.engine());
    if (!player) return ctx.fail("no live player (no active PlayerDamage component)");
    if (std::abs(player->hit_points - *expected) > 1e-4)
        ctx.fail("health " + format_decimal(player->hit_points));
}

// A hit that leaves the enemy with no hit points; on an enemy already dead, one more such hit.
void headshot(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    EnemyDamage* enemy = enemy_at(ctx, args[0]);
    if (!enemy) return;
    HitZone* head = find_hit_zone(*enemy, HitZoneKind::Head);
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

// The index of the weapon in the player's hands.
void expect_weapon(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto expected = ctx.integer(args[0]);
    if (!expected || !ctx.require_running()) return;
    const WeaponSwitcher* hands = WeaponSwitcher::live(ctx.engine());
    if (!hands) return ctx.fail("no live weapon switcher (no active WeaponSwitcher component)");
    if (hands->equipped() != *expected)
        ctx.fail(hands->equipped() < 0 ? "no weapon drawn yet"
                                       : "weapon " + std::to_string(hands->equipped()));
}

// The side the newest damage arc points to, from the player's view as it is now.
void expect_damage_from(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    std::optional<DamageSide> expected;
    for (DamageSide side :
         {DamageSide::Ahead, DamageSide::Behind, DamageSide::Left, DamageSide::Right})
        if (!args[0].quoted && args[0].text == damage_side_name(side)) expected = side;
    if (!expected)
        return ctx.malformed("\"" + args[0].text +
                             "\" is not a side: write ahead, behind, left or right");
    if (!ctx.require_running()) return;
    const PlayerDamage* player = PlayerDamage::live_player(ctx.engine());
    if (!player) return ctx.fail("no live player (no active PlayerDamage component)");
    const DamageArcs* arcs = player->damage_arcs.get();
    if (!arcs) return ctx.fail(player->game_object().path() + " shows no damage arcs");
    const std::optional<DamageSide> shown = arcs->newest_side();
    if (!shown) return ctx.fail("no damage arc shows");
    if (*shown != *expected)
        ctx.fail(std::string("the newest arc points ") + damage_side_name(*shown));
}

void expect_difficulty(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto expected = ctx.integer(args[0]);
    if (!expected || !ctx.require_running()) return;
    const int chosen = DifficultyTable::chosen(ctx.engine());
    if (chosen != *expected) ctx.fail("difficulty " + std::to_string(chosen));
}

std::optional<bool> on_or_off(ScriptContext& ctx, const ScriptWord& word) {
    if (!word.quoted && word.text == "on") return true;
    if (!word.quoted && word.text == "off") return false;
    ctx.malformed("\"" + word.text + "\" is not on or off");
    return std::nullopt;
}

// The crouch control held down or let go, as the player's key would; the stance changes in the
// next frame.
void crouch(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto held = on_or_off(ctx, args[0]);
    if (!held || !live_player_controller(ctx)) return;
    ctx.engine().input().crouch = *held;
    ctx.run_frames(1);
}

}  // namespace

void aim_down_sights(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto held = on_or_off(ctx, args[0]);
    if (!held || !live_player_controller(ctx)) return;
    ctx.engine().input().aim = *held;
    ctx.run_frames(1);
}

namespace {

// The vertical field of view of the player's eye camera (the scene's MainCamera), zoom included.
void expect_fov(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const auto expected = ctx.decimal(args[0]);
    if (!expected || !ctx.require_running()) return;
    const GameObject* eye = ctx.engine().find_with_tag("MainCamera");
    const Camera* lens = eye ? eye->get_component<Camera>() : nullptr;
    if (!lens) return ctx.fail("no player camera (no Camera on the object tagged MainCamera)");
    const float fov = lens->vertical_fov(
        static_cast<float>(DesktopSettings(ctx.engine().prefs()).get(DesktopSetting::FieldOfView)));
    if (std::abs(fov - *expected) > 0.5) ctx.fail("field of view " + format_decimal(fov));
}

// Where the player's eye camera (the scene's MainCamera) looks: its heading about the up axis
// (0 along +Z, 90 along +X) and its pitch below level, each within a degree.
void expect_view(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    constexpr double kTolerance = 1.0;
    const auto heading = ctx.decimal(args[0]);
    const auto pitch = ctx.decimal(args[1]);
    if (!heading || !pitch || !ctx.require_running()) return;
    const GameObject* eye = ctx.engine().find_with_tag("MainCamera");
    if (!eye) return ctx.fail("no player camera (no object tagged MainCamera)");
    const Vec3 forward = eye->transform().forward();
    const double seen_heading = yaw_degrees(forward);
    const double seen_pitch = -glm::degrees(std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
    if (std::abs(std::remainder(seen_heading - *heading, 360.0)) > kTolerance ||
        std::abs(seen_pitch - *pitch) > kTolerance)
        ctx.fail("the view looks along heading " + format_decimal(seen_heading) + ", pitch " +
                 format_decimal(seen_pitch));
}

// `expect crosshair hidden`, or `expect crosshair MIN MAX`: the crosshair shows with its ticks
// MIN to MAX canvas units from its centre (the drawn gun's present spread).
void expect_crosshair(ScriptContext& ctx, const std::vector<ScriptWord>& args) {
    const bool want_hidden = args.size() == 1;
    if (want_hidden && (args[0].quoted || args[0].text != "hidden"))
        return ctx.malformed("write expect crosshair hidden, or expect crosshair MIN MAX");
    const auto least = want_hidden ? std::optional<double>(0.0) : ctx.decimal(args[0]);
    const auto most = want_hidden ? least : ctx.decimal(args[1]);
    if (!least || !most || !ctx.require_running()) return;
    const WeaponSwitcher* hands = WeaponSwitcher::live(ctx.engine());
    GameObject* cross = hands ? hands->crosshair.get() : nullptr;
    if (!cross) return ctx.fail("no crosshair (no live WeaponSwitcher with a crosshair)");
    const bool shown = cross->active_in_hierarchy();
    if (want_hidden) {
        if (shown) ctx.fail("the crosshair shows");
        return;
    }
    if (!shown) return ctx.fail("the crosshair is hidden");
    GameObject* tick = cross->find_child("Top");
    const RectTransform* rect = tick ? tick->rect() : nullptr;
    if (!rect) return ctx.fail(cross->path() + " has no tick \"Top\"");
    const float gap = rect->position.y;
    if (gap < *least || gap > *most) ctx.fail("the crosshair's gap is " + format_decimal(gap));
}

}  // namespace

void add_fps_kit_commands() {
    ScriptCommands::add("kill", "PATH|all [ragdoll|plain]", kill);
    ScriptCommands::add("headshot", "PATH", headshot);
    ScriptCommands::add("expect enemies", "N", expect_enemies);
    ScriptCommands::add("player-die", "", player_die);
    ScriptCommands::add("aim", "PATH [body]", aim);
    ScriptCommands::add("fire", "[SECONDS]", fire);
    ScriptCommands::add("move", "FORWARD RIGHT SECONDS", move);
    ScriptCommands::add("expect health", "N", expect_health);
    ScriptCommands::add("expect weapon", "N", expect_weapon);
    ScriptCommands::add("expect damage-from", "ahead|behind|left|right", expect_damage_from);
    ScriptCommands::add("expect difficulty", "N", expect_difficulty);
    ScriptCommands::add("crouch", "on|off", crouch);
    ScriptCommands::add("expect fov", "DEGREES", expect_fov);
    ScriptCommands::add("expect view", "HEADING PITCH", expect_view);
    ScriptCommands::add("expect crosshair", "MIN|hidden [MAX]", expect_crosshair);
}

}  // namespace vandor
