/*
 * Breaks one group of gameplay values at a time in a private copy of the shipped scenes, then
 * expects `vandor check` to return 1 and to list the problem under the right file, component and
 * field. Each table row finds the first component of its type, edits the parsed document in place
 * and has the copy write it back before the check runs. The edit must therefore come before
 * `check()`, and the component reference is good only while the copy lives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shipped_scenes_copy.hpp"

namespace vandor::testing {
namespace {

using nlohmann::json;

constexpr const char* kLevelScene = "vandor.json";

// The first component of `type` in objects (then templates), depth first.
json* first_component(json& objects, const std::string& type) {
    // An object's own components are tried before its children, so a match on a parent wins over
    // one deeper down. The pointer leads into the caller's document, so a write through it is what
    // `check()` later saves.
    for (json& o : objects) {
        if (const auto components = o.find("components"); components != o.end())
            for (json& c : *components)
                if (c.at("type") == type) return &c;
        if (o.contains("children"))
            if (json* found = first_component(o["children"], type)) return found;
    }
    return nullptr;
}

// The first component of `type` in the gameplay scene, or else in the first level file that has
// one, with the file it is in.
struct Found {
    json& component;
    std::string file;
};

Found component(ShippedScenesCopy& scenes, const std::string& type) {
    // The copy keeps its documents in a `std::map`, whose elements stay put as more files are
    // read, so a reference into this one survives later calls to `scene`.
    json& doc = scenes.scene(kLevelScene);
    json* found = first_component(doc.at("objects"), type);
    if (!found) found = first_component(doc.at("templates"), type);
    if (found) return {*found, kLevelScene};
    std::vector<std::string> levels;
    for (const auto& entry : std::filesystem::directory_iterator(scenes.dir() / "levels"))
        levels.push_back("levels/" + entry.path().filename().string());
    // Directory iteration has no specified order; sorting makes the same level file win on every
    // machine.
    std::sort(levels.begin(), levels.end());
    for (const std::string& file : levels)
        if (json* in_level = first_component(scenes.scene(file).at("objects"), type))
            return {*in_level, file};
    throw std::runtime_error("no " + type + " in the shipped gameplay scene or level files");
}

// One group of gameplay fields broken in a copy of the shipped level scene: the value set and the
// problem `vandor check` must list for it.
struct BrokenValue {
    const char* group;
    const char* type;
    std::function<void(json& component)> apply;
    std::string problem;  // how the line ends, from "component ..." on
    // The component the line names, when it is not the one broken (a count of the level's).
    const char* reported = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `BrokenValue`; without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenValue& broken, std::ostream* out) {
    *out << broken.group;
}

class ValueRange : public ::testing::TestWithParam<BrokenValue> {};

TEST_P(ValueRange, NamesFileObjectAndField) {
    const BrokenValue& broken = GetParam();
    ShippedScenesCopy scenes;
    const Found found = component(scenes, broken.type);
    broken.apply(found.component);
    const CheckRun run = scenes.check();
    EXPECT_EQ(run.code, 1);
    // In `alive_at_once` the wave sizes are edited on the WaveManager, but the line names the
    // LevelDefinition. The file is still expected to be the one that was edited.
    const std::string named = broken.reported ? broken.reported : broken.type;
    bool listed = false;
    for (std::size_t start = 0; start < run.out.size();) {
        // `find` gives `npos` for a last line without a newline, and `min` turns that into the end
        // of the text. For "a\nb" the lines are [0, 1) and [2, 3); `start` then becomes 4 and the
        // loop ends.
        const std::size_t end = std::min(run.out.find('\n', start), run.out.size());
        const std::string line = run.out.substr(start, end - start);
        // Both ends of the line must match, and one such line is enough: other problems caused by
        // the same edit do not fail the case.
        listed = listed || (line.starts_with(scenes.where(found.file)) &&
                            line.ends_with(", component " + named + ", field " + broken.problem));
        start = end + 1;
    }
    EXPECT_TRUE(listed) << "expected a line ending in component " << named << ", field "
                        << broken.problem << "\nin\n"
                        << run.out;
}

// `at` throws when a key or the first objective is missing, where `[]` would add the key and let
// the case test something else.
json& first_entries(json& level_definition) {
    return level_definition.at("Level").at("All").at(0).at("AsociatedObjects");
}

// The list is complete before it is returned, so a caller may pass an entry of the very array it
// is about to replace.
json copies(const json& entry, int count) {
    json list = json::array();
    for (int i = 0; i < count; ++i) list.push_back(entry);
    return list;
}

// `field` is kept as a bare pointer, so it must outlive the table, as a string literal does. The
// value is copied into the lambda, and `[]` adds the field when the shipped component leaves it
// out.
auto set(const char* field, json value) {
    return [field, value](json& c) { c[field] = value; };
}

// Limits are crossed by one where a count is tested: 101 entries against 100, and 5 on a marker
// against 4, which puts the fault at index 4. The waves of 50 in the last row are each within
// their own range, so it is the total that is too high.
const BrokenValue kBroken[] = {
    {"pellets", "Weapon", set("pellets", 100000),
     "pellets: is 100000; it plays from 1 to 32, so 32 is used"},
    {"magazine", "Weapon", set("magazine", 1000000),
     "magazine: is 1000000; it plays from 1 to 500, so 500 is used"},
    {"damage", "Weapon", set("damage", 1e30),
     "damage: is 1e+30; it plays from 0 to 10000, so 10000 is used"},
    {"spawner_size", "NPCSpawner1", set("NpcsToSpawn", 2147483647),
     "NpcsToSpawn: is 2147483647; it plays from 0 to 50, so 50 is used"},
    {"spawner_pace", "NPCSpawner1", set("spawnDelay", -2),
     "spawnDelay: is -2; it plays from 0 to 3600, so 0 is used"},
    {"wave_sizes", "WaveManager", set("wave_sizes", json::array({1, 2000})),
     "wave_sizes[1]: is 2000; it plays from 0 to 50, so 50 is used"},
    {"enemy_speed", "EnemyController", set("walk_speed", 1000),
     "walk_speed: is 1000; it plays from 0 to 20, so 20 is used"},
    {"enemy_hit_points", "EnemyDamage", set("hit_points", 1e30),
     "hit_points: is 1e+30; it plays from 1 to 100000, so 100000 is used"},
    {"gravity", "PlayerController", set("gravity", 3.4e38),
     "gravity: is 3.4e+38; it plays from 0.1 to 100, so 100 is used"},
    {"eye_height", "PlayerController", set("eye_height", 0),
     "eye_height: is 0; it plays from 0.1 to 3, so 0.1 is used"},
    {"capsule", "CharacterController",
     [](json& c) {
         // Half of 1.8 is 0.9, so a radius of 1.5 is too wide and 0.9 is the value reported.
         c["radius"] = 1.5;
         c["height"] = 1.8;
     },
     "radius: is 1.5, more than half the height 1.8; 0.9 is used"},
    {"collider", "Collider",
     [](json& c) {
         // The shape is set too, so the case does not depend on the shape the shipped collider
         // has. Half of 2 is 1, below the radius of 3.
         c["shape"] = "capsule";
         c["radius"] = 3;
         c["height"] = 2;
     },
     "radius: is 3, more than half the height 2; 1 is used"},
    {"collider_size", "Collider", set("size", json::array({1, -4, 1})),
     "size.y: is -4; it plays from 0.001 to 10000, so 0.001 is used"},
    {"time_limit", "TimeController", [](json& c) { c["timeToCompleteLevels"][3] = 1; },
     "timeToCompleteLevels[3]: is 1; it plays from 10 to 3600, so 10 is used"},
    {"level_time_limit", "LevelDefinition", set("TimeLimit", 5000),
     "TimeLimit: is 5000; it plays from 10 to 3600, so 3600 is used"},
    {"objective_entries", "LevelDefinition",
     [](json& c) { first_entries(c) = copies(first_entries(c).at(0), 101); },
     "Level.All[0].AsociatedObjects: has 101 entries; an objective plays with at most 100, so the "
     "first 100 are used"},
    {"one_marker", "LevelDefinition",
     [](json& c) { first_entries(c) = copies(first_entries(c).at(0), 5); },
     "Level.All[0].AsociatedObjects[4].AObject: is the marker of 5 entries, which would stand "
     "inside one another; one marker places at most 4, so this entry and the later ones on it "
     "are left out"},
    {"alive_at_once", "WaveManager",
     set("wave_sizes", json::array({0, 50, 50, 50, 50, 50, 50, 50})),
     "Level.All: up to 361 enemies whose kills count can be alive at once in level 7 (from "
     "its objectives, spawners and the scene's own enemies); a level plays with at most 300, and "
     "its spawners wait while as many are alive",
     "LevelDefinition"},
};

// The group becomes the end of the test's name, so it must be unique in the table and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Broken, ValueRange, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.group); });

}  // namespace
}  // namespace vandor::testing
