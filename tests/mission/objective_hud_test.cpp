/*
 * Checks what the player is told about the current objective: the text line, banner, markers and
 * compass strip. Two table tests call the text and heading functions directly. The others build a
 * JSON scene, start it through the sequenced level fixture, let frames run and read the result
 * from hud_view or from the canvas objects by path. A change to the scene needs a frame before its
 * effect is read. The edge test also builds a UiLayout, because overlaps can only be judged on
 * rectangles laid out for a given window.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "mission/objective_hud.hpp"
#include "platform/ui_layout.hpp"
#include "sequenced_level_fixture.hpp"

namespace vandor::testing {
namespace {

// The cases add a count to a Kill objective with two or more entries and hold it between 0 and
// that number: 5 kills of 2 read "2 / 2" and -1 reads "0 / 2". A single target or another type
// gives the bare text, and an empty text gives an empty line even with three entries.
TEST(ObjectiveHudLine, AKillObjectiveOfSeveralEntriesCountsItsKills) {
    struct Case {
        ObjectiveTypes type;
        std::size_t entries;
        int killed;
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {ObjectiveTypes::Kill, 3, 1, "Clear the dock patrol", "Clear the dock patrol 1 / 3"},
        {ObjectiveTypes::Kill, 3, 0, "Clear the dock patrol", "Clear the dock patrol 0 / 3"},
        {ObjectiveTypes::Kill, 2, 5, "Clear the runway", "Clear the runway 2 / 2"},
        {ObjectiveTypes::Kill, 2, -1, "Clear the runway", "Clear the runway 0 / 2"},
        {ObjectiveTypes::Kill, 1, 0, "Kill the general", "Kill the general"},
        {ObjectiveTypes::Secure, 1, 0, "Search warehouse A", "Search warehouse A"},
        {ObjectiveTypes::Rescue, 0, 0, "Free the fisherman", "Free the fisherman"},
        {ObjectiveTypes::Kill, 3, 1, "", ""},
    };
    for (const Case& c : cases) {
        Objective objective;
        objective.type = c.type;
        objective.Text = c.text;
        objective.AssociatedObjects.resize(c.entries);
        EXPECT_EQ(ObjectiveHud::objective_line(objective, c.killed), c.line)
            << c.text << ", " << c.killed << " of " << c.entries;
    }
}

// Degrees grow from +Z towards +X, and due west is 270 rather than -90. Height plays no part: (1,
// 5, 1) gives 45 just as a level diagonal would, and a direction straight down, which has no
// heading of its own, gives 0.
TEST(ObjectiveHudCompass, HeadingsRunClockwiseFromNorth) {
    struct Case {
        Vec3 direction;
        float degrees;
    };
    const Case cases[] = {{{0, 0, 1}, 0},  {{1, 0, 0}, 90},    {{0, 0, -1}, 180}, {{-1, 0, 0}, 270},
                          {{1, 5, 1}, 45}, {{-1, 0, -1}, 225}, {{0, -1, 0}, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(ObjectiveHud::heading(c.direction), c.degrees, 1e-3f)
            << c.direction.x << "," << c.direction.y << "," << c.direction.z;
}

// A yard in mode 2, level 0: the player at the origin looking north (+Z) through its eye camera; a
// Kill objective of three targets — one in the open ahead, one ahead behind a wall, one behind the
// player that the level announces — then a Secure objective whose zone stands to the east.
class ObjectiveHudTest : public SequencedLevelTest {
  protected:
    static json named(json enemy, const std::string& name) {
        enemy["name"] = name;
        enemy["active"] = false;
        return enemy;
    }

    void play_yard() {
        const json kill = {{"type", "Kill"},
                           {"Text", "Clear the yard"},
                           {"AsociatedObjects",
                            {{{"AObject", "Open"}},
                             {{"AObject", "Walled"}},
                             {{"AObject", "Behind"}, {"Announced", true}}}}};
        const json secure = {{"type", "Secure"}, {"Text", "Check the shed"}, {"Marker", "Shed"}};
        // The positions decide who can be seen. The sight line to Walled at x -4, z 14 crosses z 9
        // at about x -2.6, inside the wall's span of -5.5 to -1.5; the one to Open at x 2, z 12
        // crosses there at x 1.5 and misses it. Zero damage and the large hit points keep the
        // player alive while the tests run.
        json objects = {player({{{"type", "PlayerDamage"}, {"hit_points", 100000}}}),
                        named(enemy_at(2, 12, 180, {{"damage", 0}}), "Open"),
                        named(enemy_at(-4, 14, 180, {{"damage", 0}}), "Walled"),
                        named(enemy_at(0, -12, 0, {{"damage", 0}}), "Behind"),
                        wall("Wall", {-3.5, 1.5, 9}, {4, 3, 0.5}),
                        zone("Shed", {20, 0, 0}),
                        objective_canvas(),
                        {{"name", "Level"},
                         {"components",
                          {{{"type", "LevelsHandler"},
                            {"AllObjectives", {{{"All", {kill, secure}}}}},
                            {"objectiveLine", "Canvas/Line"},
                            {"objectiveBanner", "Canvas/Banner"},
                            {"objectiveMarkers", "Canvas/Markers"},
                            {"compass", "Canvas/Compass"}}}}}};
        start_level(std::move(objects));
    }

    HudView shown() const { return hud_view(*engine); }
    bool marked(const std::string& name) const {
        // Held in a local because shown() returns a new HudView each time: begin() and end() from
        // two calls would belong to different lists.
        const HudView view = shown();
        return std::any_of(view.marked_enemies.begin(), view.marked_enemies.end(),
                           [&](const GameObject* o) { return o->name() == name; });
    }
    float compass_x(const std::string& mark) const {
        return at("Canvas/Compass/" + mark).rect()->position.x;
    }
};

TEST_F(ObjectiveHudTest, OnlySeenOrAnnouncedEnemiesAreMarked) {
    play_yard();
    EXPECT_EQ(shown().objective_line, "Clear the yard 0 / 3");
    EXPECT_EQ(at("Canvas/Line").text()->text, "Clear the yard 0 / 3");
    EXPECT_TRUE(marked("Open")) << "in view, nothing between";
    EXPECT_FALSE(marked("Walled")) << "in view, behind the wall";
    EXPECT_TRUE(marked("Behind")) << "announced by the level";
    EXPECT_FALSE(shown().marker) << "a Kill objective without a Marker";

    // The announced one stands behind the view: its marker holds to the edge with an arrow.
    const auto marker_of = [&](const std::string& enemy) -> GameObject* {
        // Markers are numbered by place in the list and not tied to an enemy, so the index must
        // come from the current view and be looked up again whenever the list may have changed.
        const HudView view = shown();
        for (std::size_t i = 0; i < view.marked_enemies.size(); ++i)
            if (view.marked_enemies[i]->name() == enemy)
                return &at("Canvas/Markers/Enemy" + std::to_string(i));
        return nullptr;
    };
    ASSERT_TRUE(marker_of("Behind"));
    EXPECT_TRUE(at(marker_of("Behind")->path() + "/Arrow").active_self());
    EXPECT_FALSE(at(marker_of("Open")->path() + "/Arrow").active_self()) << "on screen";

    engine->destroy(at("Wall"));
    // The wait serves two checks: it gives the HUD time to notice the clear view of Walled, and it
    // outlasts the 3 s banner, so that the last check can tell that a kill shows no new one.
    run_game_seconds(3.5);
    EXPECT_TRUE(marked("Walled")) << "the wall is gone";

    component<EnemyDamage>("Open").take_damage(1000.0f);
    frames(1);
    EXPECT_EQ(shown().objective_line, "Clear the yard 1 / 3");
    EXPECT_FALSE(marked("Open")) << "dead";
    EXPECT_FALSE(at("Canvas/Banner").active_self())
        << "the first banner is over and a kill brings none";
}

TEST_F(ObjectiveHudTest, MarkerBannerAndCompassFollowTheObjective) {
    play_yard();
    EXPECT_TRUE(at("Canvas/Banner").active_self());
    EXPECT_EQ(at("Canvas/Banner").text()->text, "Clear the yard");
    EXPECT_NEAR(compass_x("Mark0"), 0.0f, 1e-3f) << "facing north";
    // The strip is 320 wide, so its right end lies 160 from the middle. With north at 0 and east
    // at 160, half the strip covers 90 degrees, and south, another 90 on, has no place on it.
    EXPECT_NEAR(compass_x("Mark90"), 160.0f, 1e-3f) << "east at the strip's right end";
    EXPECT_FALSE(at("Canvas/Compass/Mark180").active_self()) << "south is out of the strip";

    run_game_seconds(3.5);
    EXPECT_FALSE(at("Canvas/Banner").active_self()) << "after 3 s";
    // Moves the sequence on without a kill, so the empty marked_enemies below comes from the
    // change of objective and not from deaths.
    component<LevelsHandler>("Level").Progressed();
    frames(1);
    EXPECT_EQ(shown().objective_line, "Check the shed");
    EXPECT_TRUE(at("Canvas/Banner").active_self());
    EXPECT_EQ(at("Canvas/Banner").text()->text, "Check the shed");
    ASSERT_TRUE(shown().marker);
    EXPECT_NEAR(shown().marker->x, 20.0f, 1e-3f);
    EXPECT_TRUE(shown().marked_enemies.empty()) << "no enemy markers outside a Kill objective";
    EXPECT_NEAR(at("Canvas/Compass/ObjectiveTick").rect()->position.x, 160.0f, 2.0f)
        << "the shed lies east";

    at("Shed").set_active(false);
    frames(1);
    EXPECT_FALSE(shown().marker) << "no marker on an inactive zone";
    at("Canvas").set_active(false);
    frames(1);
    EXPECT_EQ(shown().objective_line, "") << "nothing shows while the HUD is hidden";
}

// A marker held at the screen's edge is moved off the HUD's read-outs there (the objective line,
// the compass and those the level lists: the kill display, the pause button, the ammunition), so
// that both can be read; one behind the player holds to the side the player would turn to.
class ObjectiveHudEdgeTest : public SequencedLevelTest {
  protected:
    // Anchor and pivot share the top edge and the same anchor_x, so position is the offset from
    // that point and a negative y goes down. Line, 26 high at y -84, covers 84 to 110 below the
    // top, just under Kills, which covers 30 to 80.
    static json at_top(const std::string& name, Vec2 size, Vec2 position, float anchor_x,
                       json look) {
        json o = {{"name", name},
                  {"rect",
                   {{"size", {size.x, size.y}},
                    {"position", {position.x, position.y}},
                    {"anchor_min", {anchor_x, 1}},
                    {"anchor_max", {anchor_x, 1}},
                    {"pivot", {anchor_x, 1}}}}};
        // Merges the top-level keys of look, such as text or image, into the object; a name or
        // rect among them would replace the one just built.
        o.update(look);
        return o;
    }

    // The shipped HUD's top read-outs where it has them, an ammunition count at the bottom right,
    // and a Secure objective whose zone the test moves about.
    void play_hud() {
        const json full_screen = {{"anchor_min", {0, 0}}, {"anchor_max", {1, 1}}, {"size", {0, 0}}};
        const json words = {{"text", {{"text", "Clear the dock patrol 0 / 3"}}}};
        const json canvas = {
            {"name", "Canvas"},
            {"components", {{{"type", "Canvas"}}}},
            {"rect", full_screen},
            {"children",
             {{{"name", "Markers"}, {"rect", full_screen}},
              at_top("Line", {560, 26}, {330, -84}, 0, words),
              at_top("Compass", {320, 30}, {0, -52}, 0.5, {{"image", {{"color", "#00000066"}}}}),
              at_top("Kills", {140, 50}, {330, -30}, 0, {{"text", {{"text", "0 / 3"}}}}),
              at_top("Pause", {64, 64}, {-30, -30}, 1, {{"image", {{"color", "#2f6fd0"}}}}),
              {{"name", "Ammo"},
               {"rect",
                {{"size", {360, 60}},
                 {"position", {-30, 110}},
                 {"anchor_min", {1, 0}},
                 {"anchor_max", {1, 0}},
                 {"pivot", {1, 0}}}},
               {"text", {{"text", "12 / 12"}}}}}}};
        const json secure = {{"type", "Secure"}, {"Text", "Check the shed"}, {"Marker", "Shed"}};
        start_level(
            {player(),
             zone("Shed", {0, 0, 20}),
             canvas,
             {{"name", "Level"},
              {"components",
               {{{"type", "LevelsHandler"},
                 {"AllObjectives", {{{"All", {secure}}}}},
                 {"objectiveLine", "Canvas/Line"},
                 {"objectiveMarkers", "Canvas/Markers"},
                 {"compass", "Canvas/Compass"},
                 {"markersKeepClearOf", {"Canvas/Kills", "Canvas/Pause", "Canvas/Ammo"}}}}}}});
    }
};

TEST_F(ObjectiveHudEdgeTest, AHeldMarkerKeepsOffTheReadOutsAndOnScreen) {
    enum class Edge { Top, Bottom, Left, Right };
    // Each zone's place as seen by a player at the origin facing +Z, with the edge its marker must
    // end on. The zone in "behind" is half a unit to the right, about 1.4 degrees off the axis, so
    // that one way to turn is shorter. The high and low zones behind the player must still go to a
    // side, not to the top or bottom.
    const struct {
        const char* name;
        Vec3 zone;
        Edge edge;
    } cases[] = {
        {"high above, ahead", {0, 60, 10}, Edge::Top},
        {"high above, ahead on the left", {-9, 60, 10}, Edge::Top},
        {"high above, ahead on the right", {9, 60, 10}, Edge::Top},
        {"behind", {0.5f, 0, -20}, Edge::Right},
        {"behind on the left, high", {-3, 40, -10}, Edge::Left},
        {"behind on the right, high", {3, 40, -10}, Edge::Right},
        {"behind on the right, low", {3, -40, -10}, Edge::Right},
        {"far to the right", {40, 0, 10}, Edge::Right},
        {"below, ahead", {0, -60, 8}, Edge::Bottom},
    };
    const char* const read_outs[] = {"Canvas/Line", "Canvas/Compass", "Canvas/Kills",
                                     "Canvas/Pause", "Canvas/Ammo"};
    // Aspect ratios of about 1.78, 2 and 1.6: the anchored read-outs shift against each other with
    // the window's shape, so a spot that is free in one may be covered in another.
    const struct { Vec2 window; } screens[] = {{{1280, 720}}, {{1440, 720}}, {{1280, 800}}};
    play_hud();
    for (const auto& screen : screens) {
        // Must come before the frame below, which places the markers, and must match the window
        // given to the layout; otherwise the marker would be placed for one screen and checked on
        // another.
        device.set_screen_aspect(screen.window.x / screen.window.y);
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << c.name << " at " << screen.window.x << "x" << screen.window.y);
            at("Shed").transform().set_position(c.zone);
            frames(1);
            // Ends the test when the marker is not up, because the layout lookups below are
            // dereferenced without a check.
            ASSERT_TRUE(at("Canvas/Markers/Objective").active_self());
            ASSERT_TRUE(at("Canvas/Markers/Objective/Arrow").active_self()) << "held at the edge";
            UiLayout layout;
            layout.build(*engine, screen.window);
            const UiRect diamond = layout.find(at("Canvas/Markers/Objective/Diamond"))->rect;
            const Vec2 middle = diamond.center();
            // Layout y grows downwards, so a marker at the top has the smaller y. Top and Bottom
            // only ask for the right half, which leaves room for a marker pushed below the
            // read-outs. The sides are tighter: in a window 1280 wide, x must be under 110 or over
            // 1170.
            switch (c.edge) {
                case Edge::Top:
                    EXPECT_LT(middle.y, screen.window.y * 0.5f);
                    break;
                case Edge::Bottom:
                    EXPECT_GT(middle.y, screen.window.y * 0.5f);
                    break;
                case Edge::Left:
                    EXPECT_LT(middle.x, 110.0f);
                    break;
                case Edge::Right:
                    EXPECT_GT(middle.x, screen.window.x - 110.0f);
                    break;
            }
            // Each part is checked by its own rectangle: the diamond may be clear while its text
            // or arrow still covers a read-out.
            for (const char* part : {"Diamond", "Distance", "Arrow"}) {
                const UiRect drawn =
                    layout.find(at(std::string("Canvas/Markers/Objective/") + part))->rect;
                EXPECT_TRUE(drawn.min.x >= 0 && drawn.min.y >= 0 &&
                            drawn.max.x <= screen.window.x && drawn.max.y <= screen.window.y)
                    << part << " leaves the screen";
                for (const char* read_out : read_outs)
                    EXPECT_FALSE(drawn.overlaps(layout.find(at(read_out))->rect))
                        << part << " covers " << read_out << " (" << drawn.min.x << ","
                        << drawn.min.y << " - " << drawn.max.x << "," << drawn.max.y << ")";
            }
        }
    }
}

}  // namespace
}  // namespace vandor::testing
