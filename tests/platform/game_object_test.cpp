/*
 * Builds small object trees in a live engine and checks what hierarchy does to poses, sibling
 * order and lookups. The transform cases write local values and read world ones, or the reverse,
 * so a wrong composition order or a stale kept pose shows as a wrong position. Lookup cases
 * contrast searches by name or tag, which skip inactive objects, with paths, which do not. The UI
 * value case needs no engine and works on plain data objects.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine_fixture.hpp"

namespace vandor::testing {
namespace {

// Rotations pass through float trigonometry, so components are compared within 1e-4 and not
// exactly.
void expect_near(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

using TransformTest = EngineTest;

TEST_F(TransformTest, ChildWorldPoseFollowsParentPositionRotationAndScale) {
    GameObject& parent = engine->create_object("Parent");
    GameObject& child = engine->create_object("Child", &parent);
    parent.transform().set_local_position({10, 0, 0});
    parent.transform().set_local_euler_angles({0, 90, 0});  // yaw: +Z turns to +X
    parent.transform().set_local_scale({2, 2, 2});
    child.transform().set_local_position({0, 0, 1});
    // Scale applies first, then rotation, then position: (0,0,1) doubles to (0,0,2), the yaw turns
    // it to (2,0,0), and the parent's (10,0,0) makes it (12,0,0).
    expect_near(child.transform().position(), {12, 0, 0});
    expect_near(child.transform().forward(), {1, 0, 0});

    child.transform().set_position({10, 4, 0});  // world writes go back through the parent
    // The inverse path: (10,4,0) less the parent's position is (0,4,0), the yaw leaves the Y axis
    // alone, and dividing by scale 2 gives (0,2,0).
    expect_near(child.transform().local_position(), {0, 2, 0});
    expect_near(child.transform().position(), {10, 4, 0});
}

// A world pose that was read (and so kept) follows every later move above it, and the count of
// pose changes grows with each move but not with a value set to what it was.
TEST_F(TransformTest, AKeptWorldPoseFollowsEveryLaterMoveOfItsParents) {
    GameObject& grand = engine->create_object("Grand");
    GameObject& parent = engine->create_object("Parent", &grand);
    GameObject& child = engine->create_object("Child", &parent);
    GameObject& other = engine->create_object("Other");
    other.transform().set_local_position({0, 3, 0});
    child.transform().set_local_position({0, 0, 1});
    // The steps run in order on the same objects, so each expected position includes the effect of
    // the moves before it; reordering them changes the numbers.
    const struct {
        const char* move;
        std::function<void()> apply;
        Vec3 position;
        bool changes;
    } steps[] = {
        {"the grandparent moves",
         [&] {
             grand.transform().set_local_position({5, 0, 0});
         },
         {5, 0, 1},
         true},
        {"the parent turns",
         [&] {
             // The child's offset (0,0,1) turns to (1,0,0) around a parent standing at (5,0,0),
             // hence (6,0,0).
             parent.transform().set_local_euler_angles({0, 90, 0});
         },
         {6, 0, 0},
         true},
        {"the grandparent is set where it is",
         [&] {
             grand.transform().set_local_position({5, 0, 0});
         },
         {6, 0, 0},
         false},
        {"the grandparent grows",
         [&] {
             // The scale doubles the child's offset of 1 but not the grandparent's own position,
             // so x is 5 + 2 = 7.
             grand.transform().set_local_scale({2, 2, 2});
         },
         {7, 0, 0},
         true},
        {"the child gets another parent",
         [&] { child.set_parent(&other, false); },
         {0, 3, 1},
         true},
        {"the old parent moves",
         [&] {
             // The child now hangs under Other with its local pose kept, at (0,3,0) + (0,0,1). A
             // move of its former ancestors must neither shift it nor count as a change.
             grand.transform().set_local_position({9, 9, 9});
         },
         {0, 3, 1},
         false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.move);
        child.transform().position();  // kept from here
        // Sampled after the read above and before the move, so a difference can come only from the
        // step itself.
        const std::uint32_t before = child.transform().pose_changes();
        step.apply();
        expect_near(child.transform().position(), step.position);
        // Only the fact of a change is compared, not its size, so one move may raise the count by
        // more than one.
        EXPECT_EQ(child.transform().pose_changes() != before, step.changes);
    }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked) {
    GameObject& a = engine->create_object("A");
    GameObject& b = engine->create_object("B");
    a.transform().set_local_position({5, 0, 0});
    b.transform().set_local_position({1, 2, 3});
    b.set_parent(&a);
    expect_near(b.transform().position(), {1, 2, 3});
    // By default the world pose is kept, so the local position is recomputed: (1,2,3) - (5,0,0) =
    // (-4,2,3).
    expect_near(b.transform().local_position(), {-4, 2, 3});
    // With false the local values stay as they are, and without a parent they become the world
    // values.
    b.set_parent(nullptr, false);
    expect_near(b.transform().position(), {-4, 2, 3});
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetAndTranslateUsesOwnAxes) {
    GameObject& o = engine->create_object("Eye");
    o.transform().set_position({0, 0, 0});
    o.transform().look_at({0, 0, -5});
    expect_near(o.transform().forward(), {0, 0, -1});
    expect_near(o.transform().up(), {0, 1, 0});
    o.transform().translate({0, 0, 2});  // two units along its own forward
    expect_near(o.transform().position(), {0, 0, -2});
    // World space ignores the half turn made by look_at; along the object's own axes the same
    // vector would have led to x = -1.
    o.transform().translate({1, 0, 0}, Space::World);
    expect_near(o.transform().position(), {1, 0, -2});
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    GameObject& o = engine->create_object("Spin");
    for (const Vec3 angles : {Vec3{0, 0, 0}, Vec3{10, 20, 30}, Vec3{350, 45, 5}, Vec3{0, 270, 0}}) {
        o.transform().set_local_euler_angles(angles);
        // Different angle triples can describe one rotation, such as 350 and -10 degrees, so the
        // rotations are compared and not the angles.
        const Quat back = quat_from_euler_degrees(o.transform().local_euler_angles());
        // A quaternion and its negative are the same rotation, so a dot product of -1 counts as
        // equal too.
        EXPECT_NEAR(std::abs(glm::dot(back, o.transform().local_rotation())), 1.0f, 1e-5f);
    }
}

TEST_F(TransformTest, ChildPathsAndSiblingOrder) {
    GameObject& root = engine->create_object("UI");
    GameObject& first = engine->create_object("First", &root);
    GameObject& second = engine->create_object("Second", &root);
    engine->create_object("Leaf", &second);
    EXPECT_EQ(engine->find_path("UI/Second/Leaf")->path(), "UI/Second/Leaf");
    // "#n" picks a child by its sibling index: #1 under UI is Second, and #0 under that is Leaf.
    EXPECT_EQ(engine->find_path("UI/#1/#0")->name(), "Leaf");
    EXPECT_EQ(engine->find_path("UI/Missing"), nullptr);
    first.set_as_last_sibling();
    EXPECT_EQ(first.sibling_index(), 1u);
    // Moving First to the end shifts Second down to index 0, so index paths follow the current
    // order and not the creation order.
    EXPECT_EQ(engine->find_path("UI/#0"), &second);
}

TEST_F(TransformTest, FindByNameAndTagSeesOnlyActiveObjects) {
    GameObject& root = engine->create_object("Level");
    GameObject& enemy = engine->create_object("Enemy", &root);
    // Shares name and tag with the active enemy, so the searches below must pass over it and not
    // merely find nothing.
    GameObject& hidden = engine->create_object("Enemy", &root);
    enemy.set_tag("Enemy");
    hidden.set_tag("Enemy");
    hidden.set_active(false);
    engine->create_object("Camera").set_tag("MainCamera");
    EXPECT_EQ(engine->find("Enemy"), &enemy);
    EXPECT_EQ(engine->find_all_with_tag("Enemy"), std::vector<GameObject*>{&enemy});
    EXPECT_EQ(engine->find_with_tag("MainCamera")->name(), "Camera");
    enemy.set_active(false);
    EXPECT_EQ(engine->find("Enemy"), nullptr);
    EXPECT_EQ(engine->find_with_tag("Enemy"), nullptr);
    // Inactive children keep their sibling index, so hidden is still #1 although both children are
    // now inactive.
    EXPECT_EQ(engine->find_path("Level/#1"), &hidden) << "paths reach inactive objects too";
}

TEST(UiDataTest, SliderAndScrollBarClampAndReportOnlyRealChanges) {
    UiSlider slider;
    slider.min_value = 0.0f;
    slider.max_value = 10.0f;
    slider.whole_numbers = true;
    // Whole-number mode rounds before storing, so 3.6 becomes 4, and the result is true because
    // the value was different before.
    EXPECT_TRUE(slider.set_value(3.6f));
    EXPECT_EQ(slider.value(), 4.0f);
    EXPECT_FALSE(slider.set_value(4.2f)) << "rounds to the same whole number";
    EXPECT_TRUE(slider.set_value(99.0f));
    EXPECT_EQ(slider.value(), 10.0f);
    UiScrollbar bar;
    // Clamping comes before the comparison: -1 becomes 0, which the bar already holds, so no
    // change is reported.
    EXPECT_FALSE(bar.set_value(-1.0f)) << "already at 0";
    EXPECT_TRUE(bar.set_value(1.5f));
    EXPECT_EQ(bar.value(), 1.0f);
    UiImage image;
    image.set_fill_amount(1.7f);
    EXPECT_EQ(image.fill_amount(), 1.0f);
    image.set_fill_amount(-0.2f);
    EXPECT_EQ(image.fill_amount(), 0.0f);
}

}  // namespace
}  // namespace vandor::testing
