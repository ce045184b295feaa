/*
 * Checks how a level kept in a file of its own joins the shared gameplay scene. open() writes the
 * scenes and level files to disk and launches the menu; play() then chooses a level index and
 * loads the gameplay scene, which takes in the file for that index. The file's LevelDefinition
 * feeds the lists of three components, and the tests read those lists, the object tree, the log
 * and the notice shown to the player. open() must come first, as it also records the folder that
 * the expected messages start with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../platform/engine_fixture.hpp"
#include "app/game_types.hpp"
#include "game-state/global_script.hpp"
#include "mission/level_setup.hpp"
#include "mission/levels_handler.hpp"
#include "mission/time_controller.hpp"

namespace vandor::testing {
namespace {

using nlohmann::json;

// The shared gameplay scene in small: the three components a level file feeds, and the slot of
// level 5's layout.
const char* kGameplay = R"({"objects": [
  {"name": "Level", "components": [{"type": "LevelsHandler"}]},
  {"name": "Setup", "components": [{"type": "LevelSetup"}]},
  {"name": "Timer", "components": [{"type": "TimeController"}]},
  {"name": "HarbourLevels", "children": [{"name": "L05", "active": false}]}
]})";

// Level 5's file: its layout fills the slot, its definition holds the rest.
json level_five() {
    // The path HarbourLevels/L05 is the same as the slot's in kGameplay, which is what lets the
    // layout fill that slot. Some tests edit this document by position (first object, first child,
    // first component), so the order here matters to them.
    return json::parse(R"({"objects": [{"name": "HarbourLevels", "children": [{
      "name": "L05",
      "components": [{
        "type": "LevelDefinition", "TimeLimit": 123,
        "Setup": {"Enable": ["HarbourLevels/L05"]},
        "Level": {"Name": "Test level", "Boss": true,
                  "All": [{"type": "Kill", "AsociatedObjects": [{"AObject": "HarbourLevels/L05/Markers/M0"}]}]}
      }],
      "children": [{"name": "Markers", "children": [{"name": "M0"}]}]
    }]}]})");
}

class LevelFilesTest : public EngineTest {
  protected:
    // The scenes name game components by type, so the types are registered before any scene is
    // opened.
    LevelFilesTest() { register_game_types(); }

    // A scenes folder whose gameplay scene (`gameplay`) takes its level from levels/, holding
    // `files`.
    void open(const std::vector<std::pair<std::string, json>>& files,
              const std::string& gameplay = kGameplay) {
        const auto dir = write_scenes({{"Menu", R"({"objects": []})"}, {"Vandor_Scene", gameplay}});
        // Menu stands first, so launch(0) starts there and the gameplay scene is loaded only by
        // play(). Only the gameplay scene has a "source", so the menu needs no level file. Each
        // stream here is a temporary that closes at the end of its statement, so the files are
        // complete on disk before the scenes are opened.
        std::ofstream(dir / "build.json") << R"({"scenes": [{"name": "Menu", "file": "Menu.json"},
                  {"name": "Vandor_Scene", "file": "Vandor_Scene.json", "source": "levels"}]})";
        std::filesystem::create_directories(dir / "levels");
        for (const auto& [name, doc] : files) std::ofstream(dir / "levels" / name) << doc.dump();
        levels_ = (dir / "levels").string();
        std::vector<std::string> errors;
        ASSERT_TRUE(engine->scenes().open(dir, errors)) << ::testing::PrintToString(errors);
        ASSERT_TRUE(engine->launch(0));
    }
    // The index is set before the load, because it decides which level file is used. It is static
    // and outlives a test, so each test sets its own through this call. Whether the load succeeded
    // is left to the caller, who checks the active scene after the frame.
    void play(int index) {
        Global_Script::CurrLevelIndex = index;
        engine->scenes().load("Vandor_Scene");
        frames(1);
    }
    // Throws when the object or the component is missing, so a test stops with the path named
    // instead of using a null pointer.
    template <class T>
    T& component(std::string_view path) {
        GameObject* o = engine->find_path(path);
        if (!o || !o->get_component<T>())
            throw std::runtime_error("no component at " + std::string(path));
        return *o->get_component<T>();
    }
    // Gives an empty string when no notice is showing at the current real time.
    std::string notice() const {
        return engine->notice().at(engine->clock().real_time()).value_or("");
    }

    std::string levels_;
};

TEST_F(LevelFilesTest, TheChosenFileJoinsTheSceneAndFillsTheListsAtItsIndex) {
    open({{"05-test-level.json", level_five()}});
    play(5);
    ASSERT_EQ(engine->scenes().active_name(), "Vandor_Scene");
    const auto& table = component<LevelsHandler>("Level").AllObjectives;
    // The list has its full length although only one file exists; the levels without a file stay
    // empty, as entry 4 shows.
    ASSERT_EQ(table.size(), 20u);
    EXPECT_EQ(table[5].Name, "Test level");
    EXPECT_TRUE(table[5].Boss);
    EXPECT_TRUE(table[4].All.empty());
    const auto& setup = component<LevelSetup>("Setup").Levels;
    ASSERT_EQ(setup.size(), 20u);
    ASSERT_EQ(setup[5].Enable.size(), 1u);
    EXPECT_EQ(setup[5].Enable[0].get(), engine->find_path("HarbourLevels/L05"));
    const auto& limits = component<TimeController>("Timer").timeToCompleteLevels;
    // The time limits are a shorter list than the objectives and the setup, 10 entries against 20;
    // index 5 lies within both.
    ASSERT_EQ(limits.size(), 10u);
    EXPECT_EQ(limits[5], 123);
    // The layout filled its slot, which the level's setup switched on.
    ASSERT_TRUE(engine->find_path("HarbourLevels/L05/Markers/M0"));
    EXPECT_TRUE(engine->find_path("HarbourLevels/L05/Markers/M0")->active_in_hierarchy());
    // A single child means that the layout went into the existing slot and no second L05 was added
    // beside it.
    EXPECT_EQ(engine->find_path("HarbourLevels")->children().size(), 1u);
}

// The game plays a level past its counts held to them: an objective of 150 entries keeps the
// first 100, and of those placed at one marker the first 4; each change is logged.
TEST_F(LevelFilesTest, ALevelPastItsCountsPlaysHeldToThemWithALogLine) {
    json level = level_five();
    // A reference into `level`, so the entries built below become part of the file that is
    // written.
    json& entries =
        level["objects"][0]["children"][0]["components"][0]["Level"]["All"][0]["AsociatedObjects"];
    // Entries 0 to 5 place a Crate at M0, and entries 6 to 149 name the same marker without a
    // template.
    entries = json::array();
    for (int i = 0; i < 6; ++i)
        entries.push_back({{"Template", "Crate"}, {"AObject", "HarbourLevels/L05/Markers/M0"}});
    while (entries.size() < 150) entries.push_back({{"AObject", "HarbourLevels/L05/Markers/M0"}});
    json gameplay = json::parse(kGameplay);
    // The entries name a Crate template, which kGameplay does not have.
    gameplay["templates"] = json::array({{{"name", "Crate"}}});
    open({{"05-test-level.json", level}}, gameplay.dump());
    play(5);
    ASSERT_EQ(engine->scenes().active_name(), "Vandor_Scene")
        << ::testing::PrintToString(memory->lines());
    const auto& held = component<LevelsHandler>("Level").AllObjectives[5].All[0].AssociatedObjects;
    // The first 100 entries are 6 crates and 94 without a template. The crates past the fourth, at
    // 4 and 5, are left out, which leaves 4 + 94 = 98. Entries without a template place nothing at
    // the marker, so they do not count towards its limit.
    EXPECT_EQ(held.size(), 98u);
    EXPECT_EQ(std::count_if(held.begin(), held.end(),
                            [](const AssociatedObject& e) { return bool(e.Template); }),
              4);
    const std::string where = levels_ +
                              "/05-test-level.json: object \"HarbourLevels/L05\", "
                              "component LevelDefinition, field Level.All[0]";
    EXPECT_TRUE(logged(where + ".AsociatedObjects: has 150 entries; an objective plays with at "
                               "most 100, so the first 100 are used"))
        << ::testing::PrintToString(memory->lines());
    EXPECT_TRUE(logged(where + ".AsociatedObjects[4].AObject: is the marker of 6 entries, which "
                               "would stand inside one another; one marker places at most 4, so "
                               "this entry and the later ones on it are left out"));
}

TEST_F(LevelFilesTest, AnIndexWithoutALevelPlaysTheSharedSceneAlone) {
    open({{"05-test-level.json", level_five()}});
    // Index 25 lies past the 20 levels. Unlike index 5 with its file missing, it is not refused:
    // the scene loads with empty lists and its slot unfilled.
    play(25);
    ASSERT_EQ(engine->scenes().active_name(), "Vandor_Scene");
    EXPECT_TRUE(component<LevelsHandler>("Level").AllObjectives.empty());
    EXPECT_FALSE(engine->find_path("HarbourLevels/L05/Markers"));
}

// A level whose file is missing or broken is refused: the player stays where they were, told
// why, and nothing of the level is left behind.
TEST_F(LevelFilesTest, ALevelThatCannotBeBuiltIsRefusedWithItsProblem) {
    json unknown_field = level_five();
    // One field that the component does not know is enough to refuse the level, though the rest of
    // the file is valid.
    unknown_field["objects"][0]["children"][0]["components"][0]["TimeLimt"] = 90;
    json no_definition = level_five();
    // Takes away the only component on L05 and leaves the layout, so the file still parses but
    // defines no level.
    no_definition["objects"][0]["children"][0].erase("components");
    const struct {
        const char* what;
        json file;
        std::string problem;  // after the levels folder
    } cases[] = {
        {"missing", nullptr, ": no file for level 5 (05-<name>.json)"},
        {"with an unknown field", unknown_field,
         "/05-test-level.json: object \"HarbourLevels/L05\", component LevelDefinition, field "
         "TimeLimt: unknown field"},
        {"without a definition", no_definition,
         "/05-test-level.json: no object carries a LevelDefinition, so the level has no "
         "objectives, time limit or setup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<std::string, json>> files;
        // A null document stands for the missing file: nothing is added, and the levels folder is
        // created empty.
        if (!c.file.is_null()) files.emplace_back("05-test-level.json", c.file);
        open(files);
        play(5);
        EXPECT_EQ(engine->scenes().active_name(), "Menu");
        EXPECT_TRUE(logged(levels_ + c.problem)) << ::testing::PrintToString(memory->lines());
        // The player's notice carries the same problem text as the log, after the name of the
        // scene that was refused.
        EXPECT_EQ(notice(), "Vandor_Scene cannot be loaded: " + levels_ + c.problem);
        // The menu has no objects, so a HarbourLevels found here could only be left over from the
        // refused load.
        EXPECT_FALSE(engine->find_path("HarbourLevels"));
    }
}

}  // namespace
}  // namespace vandor::testing
