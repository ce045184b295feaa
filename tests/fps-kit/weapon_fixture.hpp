#pragma once

// A scene with the player (no body to walk on) and its eye (the main camera), a loadout of five
// guns under a WeaponSwitcher, the HUD's weapon, ammunition and hit-marker parts, and room for
// the test's own objects (targets, walls). The player is in control (look mode) at full speed;
// a dialog's slow motion takes control away.

#include <string>
#include <vector>

#include "../mission/behaviour_fixture.hpp"
#include "fps-kit/weapon.hpp"
#include "fps-kit/weapon_switcher.hpp"
#include "platform/engine.hpp"

namespace vandor::testing {

using nlohmann::json;

// A gun of the loadout: its fields over a plain pistol's.
inline json gun(const std::string& name, json fields = json::object()) {
    json weapon = {{"type", "Weapon"},     {"weapon_name", name}, {"damage", 20},
                   {"fire_interval", 0.5}, {"range", 80},         {"spread", 0},
                   {"magazine", 12},       {"reload_time", 1.5},  {"shot_sound", "gunshot_pistol"}};
    weapon.update(fields);
    return weapon;
}

// Five guns like the shop's: a pistol, an automatic rifle, a shotgun, a sniper rifle and a
// rocket launcher.
inline std::vector<json> shop_guns() {
    return {gun("Pistol"),
            gun("Rifle", {{"fire_interval", 0.125}, {"magazine", 30}, {"automatic", true}}),
            gun("Shotgun", {{"damage", 12}, {"pellets", 8}, {"spread", 6}, {"range", 40}}),
            gun("Sniper", {{"damage", 90}, {"range", 300}, {"magazine", 5}}),
            gun("Launcher", {{"damage", 150},
                             {"magazine", 1},
                             {"explosive", true},
                             {"blast_radius", 5},
                             {"range", 150}})};
}

class WeaponTest : public BehaviourTest {
  protected:
    // Plays the scene with `guns` as W0.. and `extra` objects; the eye stands at the origin,
    // 1.7 units up, looking along +Z. `models` are the guns' children in the same order (a gun's
    // model), where given.
    void play_loadout(const std::vector<json>& guns = shop_guns(),
                      const json& extra = json::array(), const std::vector<json>& models = {}) {
        json loadout = {{"name", "Loadout"}, {"children", json::array()}};
        json list = json::array();
        for (std::size_t i = 0; i < guns.size(); ++i) {
            const std::string name = "W" + std::to_string(i);
            json gun_object = {{"name", name},
                               {"active", false},
                               {"components", {guns[i], {{"type", "AudioSource"}}}}};
            if (i < models.size()) gun_object["children"] = models[i];
            loadout["children"].push_back(std::move(gun_object));
            list.push_back("Loadout/" + name);
        }
        loadout["components"] = {{{"type", "WeaponSwitcher"},
                                  {"weapons", list},
                                  {"weapon_text", "Hud/Weapon"},
                                  {"ammo_text", "Hud/Ammo"},
                                  {"hit_marker", "Hud/HitMarker"}}};
        json objects = {{{"name", "Player"},
                         {"tag", "Player"},
                         {"transform", {{"position", {0, 1.0, 0}}}},
                         {"components", {{{"type", "PlayerController"}, {"eye", "Eye"}}}}},
                        {{"name", "Eye"},
                         {"tag", "MainCamera"},
                         {"transform", {{"position", {0, 1.7, 0}}}},
                         {"components", {{{"type", "Camera"}}, {{"type", "MouseLook"}}}}},
                        loadout,
                        {{"name", "Hud"},
                         {"children",
                          {{{"name", "Weapon"}, {"text", {{"text", ""}}}},
                           {{"name", "Ammo"}, {"text", {{"text", ""}}}},
                           {{"name", "HitMarker"},
                            {"image", {{"color", "#ffffff"}}},
                            {"components", {{{"type", "HitMarker"}}}}}}}}};
        for (const json& o : extra) objects.push_back(o);
        play({{"objects", objects}});
        engine->input().set_look_mode(true);
    }

    WeaponSwitcher& hands() { return component<WeaponSwitcher>("Loadout"); }
    Weapon& weapon(int i) { return component<Weapon>("Loadout/W" + std::to_string(i)); }
    const std::string& hud(const char* part) { return at(std::string("Hud/") + part).text()->text; }

    // One frame with the input `set` gives it; what the frame held is cleared after it, as the
    // window front does.
    template <class Set>
    void frame_with(Set set) {
        set(engine->input());
        frames(1);
        engine->input().clear_frame();
        engine->input().fire = false;
    }
    void frame_with_trigger(bool held, bool pressed) {
        frame_with([&](Input& in) {
            in.fire = held;
            in.fire_pressed = pressed;
        });
    }
    // Holds the trigger for `seconds` of game time from a fresh press.
    void hold_trigger(double seconds) {
        const int n = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < n; ++i) frame_with_trigger(true, i == 0);
    }
};

}  // namespace vandor::testing
