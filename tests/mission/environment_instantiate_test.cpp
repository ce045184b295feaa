/*
 * Checks that the stored mission choices decide which scenery is placed, and that it takes the
 * pose of its spot. The choices must be written after play() and before the first frame, since the
 * placing happens in that frame. Placed scenery is recognised as root objects bearing the names of
 * the templates.
 */
#include "mission/environment_instantiate.hpp"

#include "behaviour_fixture.hpp"

namespace vandor::testing {
namespace {

using nlohmann::json;

json scenery_scene(json templates_override = json::object()) {
    json placer = {{"type", "environment_instantiat"},
                   {"env1", "Spots/One"},
                   {"env2", "Spots/Two"},
                   {"Environment1", "Desert"},
                   {"Environment2", "Harbour"}};
    // Replaces the given fields and keeps the others. A field given as null stays in the object as
    // null, which is how a test leaves it unset.
    placer.update(templates_override);
    return {{"objects",
             {{{"name", "Scenery"}, {"components", {placer}}},
              {{"name", "Spots"},
               {"children",
                {{{"name", "One"}, {"transform", {{"position", {5, 0, 0}}}}},
                 {{"name", "Two"},
                  {"transform", {{"position", {0, 0, -7}}, {"rotation", {0, 180, 0}}}}}}}}}},
            {"templates", {{{"name", "Desert"}}, {{"name", "Harbour"}}}}};
}

class SceneryTest : public BehaviourTest {
  protected:
    // Returns the names in the order of the engine's roots, so a test that expects both also fixes
    // that Desert comes before Harbour.
    std::vector<std::string> placed() const {
        std::vector<std::string> names;
        for (GameObject* root : engine->roots())
            if (root->name() == "Desert" || root->name() == "Harbour")
                names.push_back(root->name());
        return names;
    }
};

TEST_F(SceneryTest, EachChosenModePlacesItsOwnSceneryAtItsSpot) {
    struct Case {
        int mission1, mission2;
        std::vector<std::string> placed;
    };
    const Case cases[] = {
        {1, 0, {"Desert"}}, {0, 1, {"Harbour"}}, {1, 1, {"Desert", "Harbour"}},
        {0, 0, {}},         {2, -1, {}},  // only 1 chooses a mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mission1) + "/" + std::to_string(c.mission2));
        // The scene is played anew for each case, so that scenery placed by the case before is not
        // counted.
        play(scenery_scene());
        prefs->set_int("Mission1", c.mission1);
        prefs->set_int("Mission2", c.mission2);
        frames(1);
        EXPECT_EQ(placed(), c.placed);
    }
}

TEST_F(SceneryTest, SceneryTakesThePoseOfItsSpot) {
    play(scenery_scene());
    prefs->set_int("Mission1", 1);
    prefs->set_int("Mission2", 1);
    frames(1);
    EXPECT_EQ(engine->find_path("Desert")->transform().position(), Vec3(5, 0, 0));
    GameObject* harbour = engine->find_path("Harbour");
    EXPECT_LT(glm::length(harbour->transform().position() - Vec3(0, 0, -7)), 1e-5f);
    // The spot is turned half way round about Y, which takes the forward axis from +Z to -Z. The
    // tolerance allows for rounding in the rotation.
    EXPECT_LT(glm::length(harbour->transform().forward() - Vec3(0, 0, -1)), 1e-5f);
}

TEST_F(SceneryTest, AMissingTemplateOrSpotOfTheChosenModeIsReported) {
    // The first mode lacks its template and the second its spot. Both are chosen, so the two log
    // lines also show that one failure does not keep the other from being reported.
    play(scenery_scene({{"Environment1", nullptr}, {"env2", nullptr}}));
    prefs->set_int("Mission1", 1);
    prefs->set_int("Mission2", 1);
    frames(1);
    EXPECT_TRUE(placed().empty());
    EXPECT_TRUE(
        logged("Vandor_Scene: object \"Scenery\", component environment_instantiat, "
               "field Environment1: not set; no scenery is placed"));
    EXPECT_TRUE(
        logged("Vandor_Scene: object \"Scenery\", component environment_instantiat, "
               "field env2: not set; no scenery is placed"));
}

}  // namespace
}  // namespace vandor::testing
