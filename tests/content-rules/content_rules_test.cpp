#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/application.hpp"
#include "shipped_scenes_copy.hpp"

namespace vandor::testing {
namespace {

using nlohmann::json;

constexpr const char* kLevelScene = "vandor.json";

// A component of `type` in a list of objects, with the path of the object that carries it.
struct Carrier {
    json* component = nullptr;
    std::string path;
};

Carrier find_carrier(json& objects, const std::string& type, const std::string& parent = "") {
    for (json& o : objects) {
        const std::string path = parent + o.at("name").get<std::string>();
        if (o.contains("components"))
            for (json& c : o["components"])
                if (c.at("type") == type) return {&c, path};
        if (o.contains("children"))
            if (Carrier found = find_carrier(o["children"], type, path + "/"); found.component)
                return found;
    }
    return {};
}

Carrier carrier(json& doc, const std::string& type) {
    Carrier found = find_carrier(doc.at("objects"), type);
    EXPECT_TRUE(found.component) << "no " << type << " in the scene";
    return found;
}

bool has_component(const json& object, const std::string& type) {
    for (const json& c : object.value("components", json::array()))
        if (c.at("type") == type) return true;
    return false;
}

// The first template whose root is an enemy with a ragdoll.
json& enemy_template(json& doc) {
    for (json& t : doc.at("templates"))
        if (has_component(t, "EnemyDamage") && has_component(t, "Ragdoll")) return t;
    ADD_FAILURE() << "no enemy template with a ragdoll";
    return doc.at("templates").at(0);
}

std::string enemy_name(json& doc) {
    return enemy_template(doc).at("name").get<std::string>();
}

// The object named `name` in a list of objects and their children.
json* object_named(json& objects, const std::string& name) {
    for (json& o : objects) {
        if (o.at("name") == name) return &o;
        if (o.contains("children"))
            if (json* found = object_named(o["children"], name)) return found;
    }
    return nullptr;
}

json& component_of(json& object, const std::string& type) {
    for (json& c : object.at("components"))
        if (c.at("type") == type) return c;
    ADD_FAILURE() << "no " << type;
    return object;
}

// Level data of a test's own, built from the shipped enemy template and scene objects.
json placed(const std::string& templ, const std::string& marker) {
    return {{"Template", templ}, {"AObject", marker}};
}
json itself(const std::string& object) {
    return {{"AObject", object}};
}
json kill(std::vector<json> entries) {
    return {{"type", "Kill"}, {"Text", "Clear the yard"}, {"AsociatedObjects", std::move(entries)}};
}

// The file of level `index` among the shipped scenes, relative to the scenes folder.
std::string level_file(int index) {
    const std::string prefix = (index < 10 ? "0" : "") + std::to_string(index) + "-";
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(VANDOR_SOURCE_SCENES) / "levels"))
        if (entry.path().filename().string().starts_with(prefix))
            return "levels/" + entry.path().filename().string();
    ADD_FAILURE() << "no shipped file for level " << index;
    return "levels/missing.json";
}

// The LevelDefinition of a level file, with the start of its problem lines after the file.
struct Definition {
    json& component;
    std::string where;
};

Definition definition(json& level_doc) {
    Carrier found = carrier(level_doc, "LevelDefinition");
    return {*found.component, "object \"" + found.path + "\", component LevelDefinition, field "};
}

// Any object of the scene serves as a marker: the sequencer's own.
std::string marker(json& doc) {
    return carrier(doc, "LevelsHandler").path;
}

// A Kill objective of two enemies from the enemy template.
json two_enemies(json& doc) {
    return kill({placed(enemy_name(doc), marker(doc)), placed(enemy_name(doc), marker(doc))});
}

// A first objective whose object 1 is a scene object itself, for a beat to hide it.
json enemy_and_object(json& doc) {
    return kill({placed(enemy_name(doc), marker(doc)), itself(marker(doc))});
}

// `apply` sets up a piece of the shipped scenes that keeps the rule and, when `broken`, breaks it
// once; it returns the problem line the break must bring.
struct RuleCase {
    const char* name;
    std::function<std::string(ShippedScenesCopy& scenes, bool broken)> apply;
};

// A case that changes one scene file; `apply` returns the problem line after the file name.
RuleCase in_file(const char* name, std::string file,
                 std::function<std::string(json& doc, bool broken)> apply) {
    return {name, [=](ShippedScenesCopy& scenes, bool broken) {
                return scenes.where(file) + apply(scenes.scene(file), broken);
            }};
}

// A case that changes the file of level `index`, with the gameplay scene at hand for the
// templates and objects it names; `apply` returns the problem line after the file name.
RuleCase in_level_file(const char* name, int index,
                       std::function<std::string(json& level, json& scene, bool broken)> apply) {
    return {name, [=](ShippedScenesCopy& scenes, bool broken) {
                const std::string file = level_file(index);
                return scenes.where(file) +
                       apply(scenes.scene(file), scenes.scene(kLevelScene), broken);
            }};
}

void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << c.name;
}

// A list field of the component `type` loses its last entry when broken.
RuleCase short_list(const char* name, const char* file, const char* type, const char* field,
                    std::string problem) {
    return in_file(name, file, [=](json& doc, bool broken) {
        const Carrier found = carrier(doc, type);
        json& list = found.component->at(field);
        const std::size_t size = list.size();
        if (broken) list.erase(list.size() - 1);
        return "object \"" + found.path + "\", component " + type + ", field " + field + ": has " +
               std::to_string(size - 1) + " entries; " + problem;
    });
}

// Objectives for a beat at Progress 2 that hides object 1 (levels 11, 12 and 14).
json beat_objectives(json& doc) {
    return json::array({enemy_and_object(doc), two_enemies(doc)});
}

// Level `index` gets the objectives `good` makes in its file; when broken, `change` breaks them.
// Both see the level's file and the gameplay scene.
RuleCase level_case(const char* name, int index, std::function<json(json& level, json& scene)> good,
                    std::function<void(json& all, json& level, json& scene)> change,
                    std::string problem) {
    return in_level_file(name, index, [=](json& level, json& scene, bool broken) {
        Definition d = definition(level);
        json& all = d.component["Level"]["All"];
        all = good(level, scene);
        if (broken) change(all, level, scene);
        return d.where + problem;
    });
}

json secure() {
    return {{"type", "Secure"}, {"Text", "Check the zone"}};
}

// A Secure objective that switches `object` on when it becomes current.
json secure_bringing(const std::string& object) {
    return {{"type", "Secure"},
            {"Text", "Check the zone"},
            {"Use", true},
            {"AsociatedObjectsToEnable", {object}}};
}

constexpr const char* kZones = "RuleZones";

// An inactive root object "RuleZones" in a level's file holding `count` objective zones, which the
// level's setup switches on (when `at_start`) and nothing else; the test's objectives may bring
// it instead.
void add_zones(json& level, int count, bool at_start) {
    json zones = {{"name", kZones}, {"active", false}, {"children", json::array()}};
    for (int i = 0; i < count; ++i)
        zones["children"].push_back(
            {{"name", "Z" + std::to_string(i)},
             {"components",
              {{{"type", "Collider"}, {"is_trigger", true}, {"size", {3, 3, 3}}},
               {{"type", "ObjectiveTrigger"}}}}});
    level.at("objects").push_back(zones);
    definition(level).component["Setup"] = {
        {"Enable", at_start ? json::array({kZones}) : json::array()}, {"Disable", json::array()}};
}

json& zones_of(json& level) {
    return level.at("objects").back().at("children");
}

// Level 3 (mode 1): a Kill objective, then a Secure one, and two zones from the start: one for
// each, as in mode 1 kills never complete the first.
json kill_then_secure_with_two_zones(json& level, json& scene) {
    add_zones(level, 2, true);
    return json::array({two_enemies(scene), secure()});
}

constexpr const char* kLevel3WithoutZones =
    "Level.All[1]: never reached: objective 0 never completes: each ObjectiveTrigger "
    "zone completes one objective, and the objectives up to it need 1 (in mode 1 every "
    "objective, the first Kill one too, completes only by a scene event); zones live in level 3 "
    "by then: 0, controls calling LevelsHandler.Progressed: none";

// Objectives of one Kill objective that `first` makes.
std::function<json(json& level, json& scene)> first_only(json (*first)(json& doc)) {
    return [first](json&, json& scene) { return json::array({first(scene)}); };
}

// A beat of the level's own, replacing the ones it has.
void set_beats(json& level, const char* beats) {
    definition(level).component["Level"]["Beats"] = json::parse(beats);
}

// The shipped enemy template, broken by `change`; `problem` follows the template's name.
RuleCase enemy_case(const char* name, std::function<void(json& enemy)> change,
                    std::string problem) {
    return in_file(name, kLevelScene, [=](json& doc, bool broken) {
        json& enemy = enemy_template(doc);
        const std::string enemy_name = enemy.at("name");
        if (broken) change(enemy);
        return "template \"" + enemy_name + "\", object \"" + enemy_name + "\", " + problem;
    });
}

// The first template of the gameplay scene that names a base, changed by `change`; `problem`
// follows the template's name in the object path.
RuleCase derived_case(const char* name, std::function<void(json& derived)> change,
                      std::string problem) {
    return in_file(name, kLevelScene, [=](json& doc, bool broken) {
        json* derived = nullptr;
        for (json& t : doc.at("templates"))
            if (!derived && t.contains("base")) derived = &t;
        EXPECT_TRUE(derived) << "no template names a base";
        const std::string derived_name = derived->at("name");
        if (broken) change(*derived);
        return "template \"" + derived_name + "\", object \"" + derived_name + problem;
    });
}

const RuleCase kCases[] = {
    {"EveryLevelHasAFile",
     [](ShippedScenesCopy& scenes, bool broken) {
         if (broken) std::filesystem::remove(scenes.dir() / level_file(19));
         return (scenes.dir() / "levels").string() + ": no file for level 19 (19-<name>.json)";
     }},
    {"ALevelFileIsNamedForItsLevel",
     [](ShippedScenesCopy& scenes, bool broken) {
         const auto wrong = scenes.dir() / "levels" / "20-extra.json";
         if (broken) std::filesystem::copy_file(scenes.dir() / level_file(3), wrong);
         return wrong.string() +
                ": not named for a level: NN-name.json, NN the level index from 00 to 19 and "
                "the name in small letters, digits and -";
     }},
    {"OneFilePerLevel",
     [](ShippedScenesCopy& scenes, bool broken) {
         // Files are taken in name order: the later one is the second.
         const auto second = scenes.dir() / "levels" / "03-the-second-try.json";
         if (broken) std::filesystem::copy_file(scenes.dir() / level_file(3), second);
         return second.string() + ": a second file for level 3, beside " +
                (scenes.dir() / level_file(3)).string();
     }},
    in_level_file("ALevelFileDefinesItsLevel", 7,
                  [](json& level, json&, bool broken) {
                      if (broken) level["objects"][0]["children"][0].erase("components");
                      return std::string(
                          "no object carries a LevelDefinition, so the level has no objectives, "
                          "time limit or setup");
                  }),
    in_level_file("ALevelFileNamesObjectsTheSceneHas", 6,
                  [](json& level, json&, bool broken) {
                      Definition d = definition(level);
                      json& entry = d.component["Level"]["All"][0]["AsociatedObjects"][0];
                      if (broken) entry["AObject"] = "HarbourLevels/L06/Markers/Nowhere";
                      return d.where +
                             "Level.All[0].AsociatedObjects[0].AObject: no object at path "
                             "\"HarbourLevels/L06/Markers/Nowhere\"";
                  }),
    in_level_file("AMarkerNamesAnObjectTheSceneHas", 1,
                  [](json& level, json&, bool broken) {
                      Definition d = definition(level);
                      json& objective = d.component["Level"]["All"][1];
                      if (broken) objective["Marker"] = "HarbourLevels/L01/Zones/Nowhere";
                      return d.where +
                             "Level.All[1].Marker: no object at path "
                             "\"HarbourLevels/L01/Zones/Nowhere\"";
                  }),
    level_case(
        "EveryObjectiveHasALine", 3, first_only(two_enemies),
        [](json& all, json&, json&) { all[0].erase("Text"); },
        "Level.All[0].Text: missing: while this objective is current the HUD has no objective "
        "line to show the player"),
    level_case(
        "EveryLevelHasAnObjective", 3, first_only(two_enemies),
        [](json& all, json&, json&) { all = json::array(); },
        "Level.All: empty: every level needs at least one objective"),
    level_case(
        "ModeOneEntriesComeFromTemplates", 3, first_only(two_enemies),
        [](json& all, json&, json&) { all[0]["AsociatedObjects"][1].erase("Template"); },
        "Level.All[0].AsociatedObjects[1].Template: missing: in mode 1 every entry of the first "
        "objective is placed from its template, one after each ragdoll death"),
    level_case(
        "TheFirstObjectiveIsAKillObjective", 15, first_only(two_enemies),
        [](json& all, json&, json&) { all[0]["type"] = "Secure"; },
        "Level.All[0].type: the first objective is not a Kill objective, so the kill target (its "
        "enemy count) is 0 and the first counted kill wins the level"),
    level_case(
        "NoLaterKillObjectiveInModeOne", 3, first_only(two_enemies),
        [](json& all, json&, json& scene) { all.push_back(two_enemies(scene)); },
        "Level.All[1].type: a Kill objective after the first never completes in mode 1: every "
        "ragdoll death puts Progress back to the first objective"),
    level_case(
        "APlayerMoveHasAPosition", 15,
        [](json&, json& scene) {
            json moved = two_enemies(scene);
            moved["SwitchPlayer"] = true;
            moved["PositionRef"] = marker(scene);
            return json::array({two_enemies(scene), moved});
        },
        [](json& all, json&, json&) { all[1]["PositionRef"] = nullptr; },
        "Level.All[1].PositionRef: missing: the objective moves the player (SwitchPlayer) to "
        "this position"),
    // Level 12's beat acts at Progress 2 and hides object 1 of the first objective; level 14's
    // hides object 1 too.
    level_case(
        "ABeatHasTheObjectivesItActsOn", 12,
        [](json&, json& scene) { return beat_objectives(scene); },
        [](json& all, json&, json&) { all.erase(1); },
        "Level.All: level 12 has 1 objective, so Progress never reaches 2, where its scripted "
        "beat acts; it needs at least 2"),
    level_case(
        "ABeatHasTheObjectItHides", 14, [](json&, json& scene) { return beat_objectives(scene); },
        [](json& all, json&, json&) { all[0]["AsociatedObjects"].erase(1); },
        "Level.All[0].AsociatedObjects: has 1 entry; the scripted beat of level 14 deactivates "
        "object 1, which needs 2"),
    level_case(
        "ABeatHidingTheLargestIndexIsNamed", 14,
        [](json&, json& scene) { return beat_objectives(scene); },
        [](json&, json& level, json&) {
            set_beats(level, R"([{"Progress": 2, "Hide": [2147483647]}])");
        },
        "Level.All[0].AsociatedObjects: has 2 entries; the scripted beat of level 14 deactivates "
        "object 2147483647, which needs 2147483648"),
    level_case(
        "ABeatHidesAnObjectItself", 13,
        [](json& level, json& scene) {
            set_beats(level, R"([{"Progress": 2, "Hide": [1]}])");
            return beat_objectives(scene);
        },
        [](json& all, json&, json& scene) {
            all[0]["AsociatedObjects"][1]["Template"] = enemy_name(scene);
        },
        "Level.All[0].AsociatedObjects[1].Template: the scripted beat of level 13 deactivates "
        "this entry's AObject, which is only the marker of a placed template: give the entry no "
        "template, so that AObject is the object itself"),
    in_file("TheIntroEndsBeforeTheFreeze", kLevelScene,
            [](json& doc, bool broken) {
                const Carrier intro = carrier(doc, "Level_Intro");
                (*intro.component)["delay"] = broken ? 0.5 : 0.4;
                return "object \"" + intro.path +
                       "\", component Level_Intro, field delay: must be below 0.5 s, found 0.5 "
                       "s: the level freezes behind the play control before the intro ends, so "
                       "the kill target is taken as 0";
            }),
    short_list("TheShopPricesFiveWeapons", "weapon_shop.json", "Gun_Selection", "weaponCost",
               "it needs 5, one per weapon"),
    short_list("TheShopNamesFiveWeapons", "weapon_shop.json", "Gun_Selection", "weaponsNames",
               "it needs 5, one per weapon"),
    short_list("TheDialogsListFiveWeapons", kLevelScene, "Game_Dialog", "weaponLists",
               "it needs 5, one per weapon"),
    short_list("TheLoadoutHoldsFiveWeapons", kLevelScene, "WeaponSwitcher", "weapons",
               "it needs 5, one per weapon"),
    level_case(
        "ASecureObjectiveHasAZone", 15,
        [](json& level, json& scene) {
            add_zones(level, 1, false);
            return json::array({two_enemies(scene), secure_bringing(kZones)});
        },
        [](json& all, json&, json&) { all[1]["AsociatedObjectsToEnable"] = json::array(); },
        "Level.All[1].type: this Secure objective can never complete: each ObjectiveTrigger zone "
        "completes one objective, and the objectives up to it need 1; zones live in level 15 by "
        "then: 0, controls calling LevelsHandler.Progressed: none"),
    level_case(
        "AZoneIsOfUseFromTheObjectiveThatBringsIt", 16,
        [](json& level, json& scene) {
            add_zones(level, 2, false);
            return json::array({two_enemies(scene), secure_bringing(kZones), secure()});
        },
        [](json& all, json&, json&) { std::swap(all[1], all[2]); },
        "Level.All[1].type: this Secure objective can never complete: each ObjectiveTrigger zone "
        "completes one objective, and the objectives up to it need 1; zones live in level 16 by "
        "then: 0, controls calling LevelsHandler.Progressed: none"),
    level_case(
        "ModeOneReachesItsLaterObjectivesByZones", 3, kill_then_secure_with_two_zones,
        [](json&, json& level, json&) { zones_of(level) = json::array(); }, kLevel3WithoutZones),
    level_case(
        "TheLevelSetupSwitchesZonesOff", 3, kill_then_secure_with_two_zones,
        [](json&, json& level, json&) {
            level.at("objects").back()["active"] = true;
            definition(level).component["Setup"] = {{"Enable", json::array()},
                                                    {"Disable", {kZones}}};
        },
        kLevel3WithoutZones),
    level_case(
        "AZoneCompletesOneObjective", 3, kill_then_secure_with_two_zones,
        [](json&, json& level, json&) { zones_of(level).erase(1); },
        "Level.All[1].type: this Secure objective can never complete: each ObjectiveTrigger zone "
        "completes one objective, and the objectives up to it need 2 (in mode 1 every objective, "
        "the first Kill one too, completes only by a scene event); zones live in level 3 by "
        "then: 1, controls calling LevelsHandler.Progressed: none"),
    // Level 2's beat completes objective 3 itself, 3 s after Progress reaches it.
    level_case(
        "ABeatIsReached", 2,
        [](json& level, json& scene) {
            add_zones(level, 3, true);
            return json::array({two_enemies(scene), secure(), secure(), secure()});
        },
        [](json&, json& level, json&) { zones_of(level).erase(2); },
        "Level.All: the scripted beat at Progress 3 never acts: objective 2 can never complete"),
    in_level_file("AZoneHasATriggerCollider", 15,
                  [](json& level, json&, bool broken) {
                      add_zones(level, 1, false);
                      json& zone = zones_of(level).at(0);
                      if (broken) zone["components"][0]["is_trigger"] = false;
                      return std::string("object \"") + kZones +
                             "/Z0\", component Collider, field is_trigger: the objective zone "
                             "needs a trigger Collider on its object, or the player can never "
                             "enter it";
                  }),
    level_case(
        "TheKillTargetCanBeMet", 15,
        [](json& level, json& scene) {
            add_zones(level, 0, false);
            return json::array({two_enemies(scene)});
        },
        [](json& all, json&, json& scene) {
            all[0]["AsociatedObjects"] = json::array();
            for (int i = 0; i < 40; ++i)
                all[0]["AsociatedObjects"].push_back(itself(marker(scene)));
        },
        "Level.All[0].AsociatedObjects: the kill target is 40, but at most "),
    // Level 15's last objective needs both spawners' first wave of 2 for its later wave of 3:
    // with the south one at 0 the waves stop after the north one's single enemy.
    in_level_file("ASpawnerOfNoneHoldsBackTheWavesItShares", 15,
                  [](json& level, json&, bool broken) {
                      Definition d = definition(level);
                      json* south = object_named(level.at("objects"), "SpawnerSouth");
                      EXPECT_TRUE(south) << "no SpawnerSouth in level 15";
                      if (broken && south) component_of(*south, "NPCSpawner1")["NpcsToSpawn"] = 0;
                      return d.where +
                             "Level.All[0].AsociatedObjects: the kill target is 8, but at most 4 "
                             "enemies whose kills count can appear in level 15";
                  }),
    in_level_file("EveryLevelHasATimeLimit", 4,
                  [](json& level, json&, bool broken) {
                      Definition d = definition(level);
                      if (broken) d.component.erase("TimeLimit");
                      return d.where + "TimeLimit: missing; 180 is used instead";
                  }),
    in_level_file("EveryTimeLimitIsAboveZero", 4,
                  [](json& level, json&, bool broken) {
                      Definition d = definition(level);
                      if (broken) d.component["TimeLimit"] = 0;
                      return d.where + "TimeLimit: must be above 0, found 0; 180 is used instead";
                  }),
    derived_case(
        "ABaseIsATemplateOfTheScene", [](json& derived) { derived["base"] = "Rifelman"; },
        "\", field base: no template named \"Rifelman\""),
    derived_case(
        "ADerivedTemplateOverridesOnlyKnownFields",
        [](json& derived) {
            derived["components"].push_back({{"type", "EnemyDamage"}, {"hit_pionts", 150}});
        },
        "\", component EnemyDamage, field hit_pionts: unknown field"),
    derived_case(
        "ADerivedTemplateRemovesOnlyWhatItsBaseHas",
        [](json& derived) {
            derived["children"].push_back({{"name", "Hat"}, {"remove", true}});
        },
        "/Hat\", field remove: the base has no object of this name to remove"),
    enemy_case(
        "AWalkingEnemyHasARagdoll",
        [](json& enemy) {
            json& components = enemy.at("components");
            for (std::size_t i = components.size(); i-- > 0;)
                if (components[i].at("type") == "Ragdoll") components.erase(i);
        },
        "component Ragdoll: missing: this enemy walks (it has a CharacterController), so it "
        "needs a ragdoll for its kills to count; only a target that does not walk may die the "
        "plain way"),
    enemy_case(
        "ARagdollHasTwoLimbs",
        [](json& enemy) {
            json& bodies = component_of(enemy, "Ragdoll").at("bodies");
            bodies = json::array({bodies.at(0)});
        },
        "component Ragdoll, field bodies: has 1 usable limbs (objects with a Rigidbody and a "
        "Collider); a ragdoll needs at least 2, or the enemy dies the plain way and its kill "
        "does not count"),
    enemy_case(
        "ACountedEnemyHasAHeadZone",
        [](json& enemy) {
            std::function<void(json&)> no_heads = [&](json& o) {
                if (o.contains("components"))
                    for (json& c : o["components"])
                        if (c.at("type") == "HitZone") c["zone"] = "Body";
                if (o.contains("children"))
                    for (json& child : o["children"]) no_heads(child);
            };
            no_heads(enemy);
        },
        "component HitZone, field zone: no Head zone belongs to this enemy; one that counts "
        "needs a head and a body zone"),
};

class Rule : public ::testing::TestWithParam<RuleCase> {};

// Whether a line of `out` starts with `text` (a problem may end in figures of the scene's own).
bool has_line(const std::string& out, const std::string& text) {
    return ("\n" + out).find("\n" + text) != std::string::npos;
}

// Each rule holds on the shipped scenes, and a scene that breaks it is listed with the file, the
// object, the component and the field.
TEST_P(Rule, IsListed) {
    const RuleCase& rule = GetParam();
    ShippedScenesCopy kept;
    const std::string unbroken = rule.apply(kept, false);
    const CheckRun before = kept.check();
    EXPECT_FALSE(has_line(before.out, unbroken)) << before.out;

    ShippedScenesCopy broken;
    const std::string line = rule.apply(broken, true);
    const CheckRun after = broken.check();
    EXPECT_EQ(after.code, 1);
    EXPECT_TRUE(has_line(after.out, line)) << "expected " << line << "\nin\n" << after.out;
}

INSTANTIATE_TEST_SUITE_P(Broken, Rule, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The game's own scenes keep every rule.
TEST(ContentRules, TheShippedScenesKeepThemAll) {
    const CheckRun run = run_check_command(VANDOR_SOURCE_SCENES);
    EXPECT_EQ(run.code, 0) << run.out;
}

// The game plays a scene that only breaks the check's rules: a value problem is logged and the
// level goes on with the default.
TEST(ContentRules, OnlyTheCheckFailsOnThem) {
    ShippedScenesCopy scenes;
    json& doc = scenes.scene(kLevelScene);
    (*carrier(doc, "Level_Intro").component)["delay"] = 0.6;
    definition(scenes.scene(level_file(9))).component["TimeLimit"] = 0;
    EXPECT_EQ(scenes.check().code, 1);

    Options options;
    options.headless = true;
    options.scenes_dir = scenes.dir();
    options.data_dir = scenes.dir() / "data";
    Application game(options);
    EXPECT_EQ(game.prepare(), std::nullopt);
    EXPECT_TRUE(game.launch(std::nullopt));
}

}  // namespace
}  // namespace vandor::testing
