/*
 * Checks which registered enemy the finder picks as its target: the first in the list whose aim
 * point, a fixed height above its position, lies in a narrow cone round the view's forward axis.
 * The targeting tests play a small scene and run one frame, so that the finder has its view, then
 * move enemies into place, register them with AddEnemy and ask FindTargetEnemy. Registration order
 * decides the answer, so the order of the AddEnemy calls matters. The last test covers the shared
 * instance across a reload of the scene.
 */
#include "mission/enemies_finder.hpp"

#include <cmath>

#include "behaviour_fixture.hpp"

namespace vandor::testing {
namespace {

using nlohmann::json;

// The player's view at the origin looking along +Z (or as `view_rotation` turns it), the finder,
// and a few plain enemy objects under Enemies/.
json finder_scene(json view_rotation = {0, 0, 0}, bool with_view = true) {
    json objects = json::array();
    if (with_view)
        objects.push_back({{"name", "View"},
                           {"transform", {{"rotation", view_rotation}}},
                           {"components", {{{"type", "MouseLook"}}}}});
    objects.push_back({{"name", "Finder"}, {"components", {{{"type", "EnemiesFinder"}}}}});
    objects.push_back(
        {{"name", "Enemies"}, {"children", {{{"name", "A"}}, {{"name", "B"}}, {{"name", "C"}}}}});
    return {{"objects", objects}};
}

// Where an enemy stands so that its aim point is `degrees` off the +Z view, `distance` away.
Vec3 enemy_off_axis(float degrees, float distance) {
    // At 6 degrees and 20 units this gives about 2.09 to the side and 19.89 ahead.
    const float radians = glm::radians(degrees);
    // Lowering the object by the aim height puts its aim point at y 0, level with the view, so the
    // angle is purely horizontal. A distance of 0 puts the aim point exactly at the origin.
    return Vec3(distance * std::sin(radians), -EnemiesFinder::kAimHeight,
                distance * std::cos(radians));
}

class FinderTest : public BehaviourTest {
  protected:
    EnemiesFinder& finder() { return component<EnemiesFinder>("Finder"); }
    // Moves one of the scene's own enemies without registering it, which leaves the order of
    // registration to the test. An unknown name throws in at().
    GameObject& enemy(const char* name, const Vec3& position) {
        GameObject& e = at(std::string("Enemies/") + name);
        e.transform().set_position(position);
        return e;
    }
};

TEST_F(FinderTest, AnEnemyIsATargetWhenItsAimPointIsInTheConeAtAnyDistance) {
    struct Case {
        const char* name;
        Vec3 position;
        bool target;
    };
    // The cases at 6 and 7 degrees put the edge of the cone between them, and the ones at 5000
    // units show that distance does not count. With the aim point in the eye there is no direction
    // to measure, and no target is expected.
    const Case cases[] = {
        {"straight ahead, near", enemy_off_axis(0.0f, 3.0f), true},
        {"straight ahead, very far", enemy_off_axis(0.0f, 5000.0f), true},
        {"6 degrees off", enemy_off_axis(6.0f, 20.0f), true},
        {"7 degrees off", enemy_off_axis(7.0f, 20.0f), false},
        {"7 degrees off, very far", enemy_off_axis(7.0f, 5000.0f), false},
        // Its feet are dead ahead, but the aim point 1.5 above them is 8.5 degrees up.
        {"feet on the view axis", Vec3(0.0f, 0.0f, 10.0f), false},
        {"behind", enemy_off_axis(180.0f, 10.0f), false},
        {"aim point in the eye", enemy_off_axis(0.0f, 0.0f), false},
    };
    play(finder_scene());
    frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One scene serves all the cases, so the list is emptied to leave A registered once, at
        // its new position.
        finder().Enemies.clear();
        GameObject& a = enemy("A", c.position);
        finder().AddEnemy(a);
        EXPECT_EQ(finder().FindTargetEnemy(), c.target ? &a : nullptr);
    }
}

TEST_F(FinderTest, TheViewIsTheMouseLookCameraAndItsForwardAxisCounts) {
    play(finder_scene({0, 90, 0}));  // looking along +X
    frames(1);
    EXPECT_EQ(finder().Player.get(), &at("View"));
    GameObject& ahead = enemy("A", Vec3(10.0f, -EnemiesFinder::kAimHeight, 0.0f));
    GameObject& old_ahead = enemy("B", enemy_off_axis(0.0f, 10.0f));
    // This enemy is 90 degrees off the turned view. Registered first, it would win if the finder
    // measured from the world's +Z instead of the view's axis.
    finder().AddEnemy(old_ahead);
    finder().AddEnemy(ahead);
    EXPECT_EQ(finder().FindTargetEnemy(), &ahead);
}

TEST_F(FinderTest, TheFirstRegisteredEnemyInTheConeWinsNotTheMostCentral) {
    play(finder_scene());
    frames(1);
    GameObject& edge = enemy("A", enemy_off_axis(5.0f, 50.0f));
    GameObject& centre = enemy("B", enemy_off_axis(0.0f, 5.0f));
    GameObject& outside = enemy("C", enemy_off_axis(30.0f, 5.0f));
    // The enemy outside the cone comes first to show that the search passes over it and goes on.
    finder().AddEnemy(outside);
    finder().AddEnemy(edge);
    finder().AddEnemy(centre);
    EXPECT_EQ(finder().FindTargetEnemy(), &edge);

    // Adding the enemy again puts it at the end: the order is now outside, centre, edge, so the
    // centre one is met first.
    finder().RemoveThisEnemy(edge);
    finder().AddEnemy(edge);
    EXPECT_EQ(finder().FindTargetEnemy(), &centre);
}

TEST_F(FinderTest, RemovingTakesOutTheFirstRegistrationOnly) {
    play(finder_scene());
    frames(1);
    GameObject& a = enemy("A", enemy_off_axis(0.0f, 5.0f));
    GameObject& b = enemy("B", enemy_off_axis(0.0f, 5.0f));
    finder().AddEnemy(a);
    finder().AddEnemy(b);
    // A second registration of the same enemy is kept, so the list is A, B, A; removing A once
    // leaves B, A.
    finder().AddEnemy(a);
    finder().RemoveThisEnemy(a);
    ASSERT_EQ(finder().Enemies.size(), 2u);
    EXPECT_EQ(finder().Enemies[0].get(), &b);
    EXPECT_EQ(finder().Enemies[1].get(), &a);
    finder().RemoveThisEnemy(at("Enemies/C"));  // never registered
    EXPECT_EQ(finder().Enemies.size(), 2u);
}

TEST_F(FinderTest, DestroyedEnemiesStayRegisteredAndAreSkipped) {
    play(finder_scene());
    frames(1);
    GameObject& gone = enemy("A", enemy_off_axis(0.0f, 5.0f));
    GameObject& next = enemy("B", enemy_off_axis(1.0f, 5.0f));
    finder().AddEnemy(gone);
    finder().AddEnemy(next);
    engine->destroy(gone);
    // After this frame `gone` may no longer refer to a live object, so only the list's size and
    // `next` are looked at.
    frames(1);
    EXPECT_EQ(finder().Enemies.size(), 2u);
    EXPECT_EQ(finder().FindTargetEnemy(), &next);
}

TEST_F(FinderTest, WithoutAMouseLookCameraNothingIsATargetAndSceneIsBlamed) {
    play(finder_scene({0, 0, 0}, false));
    frames(1);
    // The enemy stands where a view at the origin would target it, so only the missing view can
    // explain the null result.
    finder().AddEnemy(enemy("A", enemy_off_axis(0.0f, 5.0f)));
    EXPECT_EQ(finder().FindTargetEnemy(), nullptr);
    EXPECT_TRUE(
        logged("Vandor_Scene: object \"Finder\", component EnemiesFinder, field Player: "
               "the scene has no active MouseLook camera; no enemy can be targeted"));
}

TEST_F(FinderTest, InstanceIsLookedUpOnFirstUseAndAgainAfterRestart) {
    play(finder_scene());
    EXPECT_FALSE(EnemiesFinder::_instance);
    EnemiesFinder* first = EnemiesFinder::Instance();
    EXPECT_EQ(first, &finder());
    EXPECT_EQ(EnemiesFinder::_instance.get(), first);
    // The id is kept for the comparison because the reload replaces the component, after which
    // `first` must not be used and its address could be taken by the new one.
    const ComponentId first_id = first->id();

    finder().Restart();
    frames(1);
    EXPECT_EQ(engine->scenes().active_name(), "Vandor_Scene");
    EnemiesFinder* reloaded = EnemiesFinder::Instance();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded->id(), first_id);
    EXPECT_EQ(reloaded, &finder());
}

}  // namespace
}  // namespace vandor::testing
