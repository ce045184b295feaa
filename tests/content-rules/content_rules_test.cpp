#include <gtest/gtest.h>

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
    return {{"type", "Kill"}, {"AsociatedObjects", std::move(entries)}};
}

struct Sequencer {
    json& levels;
    std::string where;  // the start of its problem lines, after the file
};

Sequencer sequencer(json& doc) {
    const Carrier found = carrier(doc, "LevelsHandler");
    return {found.component->at("AllObjectives"),
            "object \"" + found.path + "\", component LevelsHandler, field "};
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

// `apply` sets up a piece of the scene that keeps the rule and, when `broken`, breaks it once;
// it returns the problem line the break must bring, after the file name.
struct RuleCase {
    const char* name;
    const char* file;
    std::function<std::string(json& doc, bool broken)> apply;
};

void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << c.name;
}

// A list field of the component `type` loses its last entry when broken.
RuleCase short_list(const char* name, const char* file, const char* type, const char* field,
                    std::string problem) {
    return {name, file, [=](json& doc, bool broken) {
                const Carrier found = carrier(doc, type);
                json& list = found.component->at(field);
                const std::size_t size = list.size();
                if (broken) list.erase(list.size() - 1);
                return "object \"" + found.path + "\", component " + type + ", field " + field +
                       ": has " + std::to_string(size - 1) + " entries; " + problem;
            }};
}

// Objectives for a beat at Progress 2 that hides object 1 (levels 11, 12 and 14).
json beat_objectives(json& doc) {
    return json::array({enemy_and_object(doc), two_enemies(doc)});
}

// Level `index` of the sequencer gets the objectives `good` makes; when broken, `change` breaks
// them.
RuleCase level_case(const char* name, int index, std::function<json(json& doc)> good,
                    std::function<void(json& all, json& doc)> change, std::string problem) {
    return {name, kLevelScene, [=](json& doc, bool broken) {
                Sequencer s = sequencer(doc);
                json& all = s.levels.at(static_cast<std::size_t>(index))["All"];
                all = good(doc);
                if (broken) change(all, doc);
                return s.where + problem;
            }};
}

json secure() {
    return {{"type", "Secure"}};
}

// A Secure objective that switches `object` on when it becomes current.
json secure_bringing(const std::string& object) {
    return {{"type", "Secure"}, {"Use", true}, {"AsociatedObjectsToEnable", {object}}};
}

constexpr const char* kZones = "RuleZones";

// An inactive root object "RuleZones" holding `count` objective zones, which level `level`'s
// setup switches on (when `at_start`) and nothing else; the test's objectives may bring it
// instead.
void add_zones(json& doc, int level, int count, bool at_start) {
    json zones = {{"name", kZones}, {"active", false}, {"children", json::array()}};
    for (int i = 0; i < count; ++i)
        zones["children"].push_back(
            {{"name", "Z" + std::to_string(i)},
             {"components",
              {{{"type", "Collider"}, {"is_trigger", true}, {"size", {3, 3, 3}}},
               {{"type", "ObjectiveTrigger"}}}}});
    doc.at("objects").push_back(zones);
    json& layout = carrier(doc, "LevelSetup").component->at("Levels").at(level);
    layout = {{"Enable", at_start ? json::array({kZones}) : json::array()},
              {"Disable", json::array()}};
}

json& zones_of(json& doc) {
    return doc.at("objects").back().at("children");
}

// Level 3 (mode 1): a Kill objective, then a Secure one, and two zones from the start: one for
// each, as in mode 1 kills never complete the first.
json kill_then_secure_with_two_zones(json& doc) {
    add_zones(doc, 3, 2, true);
    return json::array({two_enemies(doc), secure()});
}

constexpr const char* kLevel3WithoutZones =
    "AllObjectives[3].All[1]: never reached: objective 0 never completes: each ObjectiveTrigger "
    "zone completes one objective, and the objectives up to it need 1 (in mode 1 every "
    "objective, the first Kill one too, completes only by a scene event); zones live in level 3 "
    "by then: 0, controls calling LevelsHandler.Progressed: none";

// Objectives of one Kill objective that `first` makes.
std::function<json(json& doc)> first_only(json (*first)(json& doc)) {
    return [first](json& doc) { return json::array({first(doc)}); };
}

// The shipped enemy template, broken by `change`; `problem` follows the template's name.
RuleCase enemy_case(const char* name, std::function<void(json& enemy)> change,
                    std::string problem) {
    return {name, kLevelScene, [=](json& doc, bool broken) {
                json& enemy = enemy_template(doc);
                const std::string enemy_name = enemy.at("name");
                if (broken) change(enemy);
                return "template \"" + enemy_name + "\", object \"" + enemy_name + "\", " + problem;
            }};
}

const RuleCase kCases[] = {
    {"TwentyLevels", kLevelScene,
     [](json& doc, bool broken) {
         Sequencer s = sequencer(doc);
         if (broken) s.levels.erase(s.levels.size() - 1);
         return s.where +
                "AllObjectives: has 19 levels; the game plays 20 (0 to 9 mode 1, 10 to 19 mode 2)";
     }},
    level_case(
        "EveryLevelHasAnObjective", 3, first_only(two_enemies),
        [](json& all, json&) { all = json::array(); },
        "AllObjectives[3].All: empty: every level needs at least one objective"),
    level_case(
        "ModeOneEntriesComeFromTemplates", 3, first_only(two_enemies),
        [](json& all, json&) { all[0]["AsociatedObjects"][1].erase("Template"); },
        "AllObjectives[3].All[0].AsociatedObjects[1].Template: missing: in mode 1 every "
        "entry of the first objective is placed from its template, one after each "
        "ragdoll death"),
    level_case(
        "TheFirstObjectiveIsAKillObjective", 15, first_only(two_enemies),
        [](json& all, json&) { all[0]["type"] = "Secure"; },
        "AllObjectives[15].All[0].type: the first objective is not a Kill objective, so "
        "the kill target (its enemy count) is 0 and the first counted kill wins the "
        "level"),
    level_case(
        "NoLaterKillObjectiveInModeOne", 3, first_only(two_enemies),
        [](json& all, json& doc) { all.push_back(two_enemies(doc)); },
        "AllObjectives[3].All[1].type: a Kill objective after the first never completes "
        "in mode 1: every ragdoll death puts Progress back to the first objective"),
    level_case(
        "APlayerMoveHasAPosition", 15,
        [](json& doc) {
            json moved = two_enemies(doc);
            moved["SwitchPlayer"] = true;
            moved["PositionRef"] = marker(doc);
            return json::array({two_enemies(doc), moved});
        },
        [](json& all, json&) { all[1]["PositionRef"] = nullptr; },
        "AllObjectives[15].All[1].PositionRef: missing: the objective moves the player "
        "(SwitchPlayer) to this position"),
    // Level 12's beat acts at Progress 2 and hides object 1 of the first objective; level 14's
    // hides object 1 too.
    level_case(
        "ABeatHasTheObjectivesItActsOn", 12, beat_objectives,
        [](json& all, json&) { all.erase(1); },
        "AllObjectives[12].All: level 12 has 1 objective, so Progress never reaches 2, where "
        "its scripted beat acts; it needs at least 2"),
    level_case(
        "ABeatHasTheObjectItHides", 14, beat_objectives,
        [](json& all, json&) { all[0]["AsociatedObjects"].erase(1); },
        "AllObjectives[14].All[0].AsociatedObjects: has 1 entry; the scripted beat of level 14 "
        "deactivates object 1, which needs 2"),
    {"TheIntroEndsBeforeTheFreeze", kLevelScene,
     [](json& doc, bool broken) {
         const Carrier intro = carrier(doc, "Level_Intro");
         (*intro.component)["delay"] = broken ? 0.5 : 0.4;
         return "object \"" + intro.path +
                "\", component Level_Intro, field delay: must be below 0.5 s, found 0.5 s: the "
                "level freezes behind the play control before the intro ends, so the kill "
                "target is taken as 0";
     }},
    short_list("TheShopPricesFiveWeapons", "weapon_shop.json", "Gun_Selection", "weaponCost",
               "it needs 5, one per weapon"),
    short_list("TheShopNamesFiveWeapons", "weapon_shop.json", "Gun_Selection", "weaponsNames",
               "it needs 5, one per weapon"),
    short_list("TheDialogsListFiveWeapons", kLevelScene, "Game_Dialog", "weaponLists",
               "it needs 5, one per weapon"),
    short_list("TheLoadoutHoldsFiveWeapons", kLevelScene, "WeaponSwitcher", "weapons",
               "it needs 5, one per weapon"),
    short_list("TwentyLevelLayouts", kLevelScene, "LevelSetup", "Levels",
               "it needs 20, one per level index"),
    level_case(
        "ASecureObjectiveHasAZone", 15,
        [](json& doc) {
            add_zones(doc, 15, 1, false);
            return json::array({two_enemies(doc), secure_bringing(kZones)});
        },
        [](json& all, json&) { all[1]["AsociatedObjectsToEnable"] = json::array(); },
        "AllObjectives[15].All[1].type: this Secure objective can never complete: each "
        "ObjectiveTrigger zone completes one objective, and the objectives up to it need 1; "
        "zones live in level 15 by then: 0, controls calling LevelsHandler.Progressed: none"),
    level_case(
        "AZoneIsOfUseFromTheObjectiveThatBringsIt", 16,
        [](json& doc) {
            add_zones(doc, 16, 2, false);
            return json::array({two_enemies(doc), secure_bringing(kZones), secure()});
        },
        [](json& all, json&) { std::swap(all[1], all[2]); },
        "AllObjectives[16].All[1].type: this Secure objective can never complete: each "
        "ObjectiveTrigger zone completes one objective, and the objectives up to it need 1; "
        "zones live in level 16 by then: 0, controls calling LevelsHandler.Progressed: none"),
    level_case(
        "ModeOneReachesItsLaterObjectivesByZones", 3, kill_then_secure_with_two_zones,
        [](json&, json& doc) { zones_of(doc) = json::array(); }, kLevel3WithoutZones),
    level_case(
        "TheLevelSetupSwitchesZonesOff", 3, kill_then_secure_with_two_zones,
        [](json&, json& doc) {
            doc.at("objects").back()["active"] = true;
            json& layout = carrier(doc, "LevelSetup").component->at("Levels").at(3);
            layout = {{"Enable", json::array()}, {"Disable", {kZones}}};
        },
        kLevel3WithoutZones),
    level_case(
        "AZoneCompletesOneObjective", 3, kill_then_secure_with_two_zones,
        [](json&, json& doc) { zones_of(doc).erase(1); },
        "AllObjectives[3].All[1].type: this Secure objective can never complete: each "
        "ObjectiveTrigger zone completes one objective, and the objectives up to it need 2 (in "
        "mode 1 every objective, the first Kill one too, completes only by a scene event); zones "
        "live in level 3 by then: 1, controls calling LevelsHandler.Progressed: none"),
    // Level 2's beat completes objective 3 itself, 3 s after Progress reaches it.
    level_case(
        "ABeatIsReached", 2,
        [](json& doc) {
            add_zones(doc, 2, 3, true);
            return json::array({two_enemies(doc), secure(), secure(), secure()});
        },
        [](json&, json& doc) { zones_of(doc).erase(2); },
        "AllObjectives[2].All: the scripted beat at Progress 3 never acts: objective 2 can never "
        "complete"),
    {"AZoneHasATriggerCollider", kLevelScene,
     [](json& doc, bool broken) {
         add_zones(doc, 15, 1, false);
         json& zone = zones_of(doc).at(0);
         if (broken) zone["components"][0]["is_trigger"] = false;
         return std::string("object \"") + kZones +
                "/Z0\", component Collider, field is_trigger: the objective zone needs a trigger "
                "Collider on its object, or the player can never enter it";
     }},
    level_case(
        "TheKillTargetCanBeMet", 15,
        [](json& doc) {
            add_zones(doc, 15, 0, false);
            return json::array({two_enemies(doc)});
        },
        [](json& all, json& doc) {
            all[0]["AsociatedObjects"] = json::array();
            for (int i = 0; i < 40; ++i) all[0]["AsociatedObjects"].push_back(itself(marker(doc)));
        },
        "AllObjectives[15].All[0].AsociatedObjects: the kill target is 40, but at most "),
    short_list("TenTimeLimits", kLevelScene, "TimeController", "timeToCompleteLevels",
               "it needs at least 10, one per level position of a mode"),
    {"EveryTimeLimitIsAboveZero", kLevelScene,
     [](json& doc, bool broken) {
         const Carrier timer = carrier(doc, "TimeController");
         if (broken) (*timer.component)["timeToCompleteLevels"][4] = 0;
         return "object \"" + timer.path +
                "\", component TimeController, field timeToCompleteLevels[4]: must be above 0, "
                "found 0: the level would be lost as it starts";
     }},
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

class ContentRule : public ::testing::TestWithParam<RuleCase> {};

// Whether a line of `out` starts with `text` (a problem may end in figures of the scene's own).
bool has_line(const std::string& out, const std::string& text) {
    return ("\n" + out).find("\n" + text) != std::string::npos;
}

// Each rule holds on the shipped scenes, and a scene that breaks it is listed with the file, the
// object, the component and the field.
TEST_P(ContentRule, NamesItsBreak) {
    const RuleCase& rule = GetParam();
    ShippedScenesCopy kept;
    const std::string unbroken = kept.where(rule.file) + rule.apply(kept.scene(rule.file), false);
    const CheckRun before = kept.check();
    EXPECT_FALSE(has_line(before.out, unbroken)) << before.out;

    ShippedScenesCopy broken;
    const std::string line = broken.where(rule.file) + rule.apply(broken.scene(rule.file), true);
    const CheckRun after = broken.check();
    EXPECT_EQ(after.code, 1);
    EXPECT_TRUE(has_line(after.out, line)) << "expected " << line << "\nin\n" << after.out;
}

INSTANTIATE_TEST_SUITE_P(Scenes, ContentRule, ::testing::ValuesIn(kCases),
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
    (*carrier(doc, "TimeController").component)["timeToCompleteLevels"].erase(9);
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
