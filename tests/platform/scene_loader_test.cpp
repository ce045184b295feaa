/*
 * Pins down how scene JSON becomes live objects, components and references, and how mistakes in it
 * are worded. Tests of the good path launch one or more named scenes and read the objects back
 * through the engine. Tests of the bad path pass one text to problems, which returns the messages
 * and leaves no objects in the engine. Templates are built from the same kind of data, either by
 * instantiate or during such a check. The last tests replace a running scene by calling
 * scenes().load and running a frame before they look at the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "loader_fixture.hpp"
#include "platform/reflection.hpp"
#include "platform/scene_builder.hpp"

namespace vandor::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A scene whose "Probe" object carries a LoaderProbe with `fields` (JSON members, may be empty),
// beside objects the fields can refer to.
std::string probe_scene(const std::string& fields) {
    // The comma is added only when members follow, so an empty string still gives valid JSON. With
    // "count": 1 the component reads {"type": "LoaderProbe", "count": 1}. Target has the only
    // LoaderPartner and Hud holds a text and a button, so a reference can fail by a missing object
    // as well as by a missing part.
    return R"({"objects": [
        {"name": "Probe", "components": [{"type": "LoaderProbe")" +
           (fields.empty() ? "" : ", " + fields) + R"(}]},
        {"name": "Target", "components": [{"type": "LoaderPartner", "id": 7}],
         "children": [{"name": "Plain"}]},
        {"name": "Hud", "children": [
            {"name": "Caption", "text": {"text": "Ready"}},
            {"name": "Fire", "button": {}}]}],
     "templates": [{"name": "Drone"}]})";
}

// Sets plain values, references, lists and nested records on one component and reads them back
// from its members. The count is the lowest 32-bit integer, so a range check that is off by one
// would reject it. Hud and Target come after Probe in the file, so the references here also point
// forward.
TEST_F(LoaderTest, EveryFieldKindLoadsFromTheScene) {
    launch({{"Level", R"({"objects": [
        {"name": "Probe", "components": [{"type": "LoaderProbe",
            "count": -2147483648, "speed": 2.5, "range": 3, "armed": true, "label": "Alpha",
            "offset": [1, -2], "target": [0.5, 1, 2], "tint": "#ff800040",
            "goal": "Target/Plain", "partner": "Target", "caption": "Hud/Caption",
            "icon": "Hud/Icon", "volume": "Hud/Volume", "list_bar": "Hud/List",
            "fire_button": "Hud/Fire", "frame": "Hud", "spawn": "Drone", "sound": "explosion",
            "levels": [3, 1, 2], "waypoints": ["Target", "Target/#0", null], "squad": ["Target"],
            "mood": "Hunting",
            "waves": [
                {"title": "first", "delay": 1.5, "mood": 5,
                 "spawns": [{"count": 2, "point": "Target/Plain", "tags": ["a", "b"]},
                            {"count": 1, "tags": []}]},
                {"title": "second", "spawns": []}]}]},
        {"name": "Target", "components": [{"type": "LoaderPartner", "id": 7}],
         "children": [{"name": "Plain"}]},
        {"name": "Hud", "rect": {"size": [1280, 720]}, "children": [
            {"name": "Caption", "text": {"text": "Ready", "color": [1, 0, 0]}},
            {"name": "Icon", "image": {"color": [0, 0, 1, 0.5]}},
            {"name": "Volume", "slider": {}},
            {"name": "List", "scrollbar": {}},
            {"name": "Fire", "button": {}}]}],
     "templates": [{"name": "Drone"}]})"}});

    const auto& p = component<LoaderProbe>("Probe");
    EXPECT_EQ(p.count, -2147483648);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    // The JSON has the integer 3, which a floating-point field accepts. The reverse is refused:
    // 1.5 in an integer field is a problem.
    EXPECT_DOUBLE_EQ(p.range, 3.0);
    EXPECT_TRUE(p.armed);
    EXPECT_EQ(p.label, "Alpha");
    EXPECT_EQ(p.offset, Vec2(1, -2));
    EXPECT_EQ(p.target, Vec3(0.5f, 1, 2));
    // Two hex digits per channel, the last pair being alpha: ff is 255, 80 is 128, 00 is 0 and 40
    // is 64, each divided by 255.
    EXPECT_EQ(p.tint, (Color{1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f}));
    EXPECT_EQ(p.goal.get(), engine->find_path("Target/Plain"));
    EXPECT_EQ(p.partner.get(), &component<LoaderPartner>("Target"));
    EXPECT_EQ(p.caption->text, "Ready");
    EXPECT_EQ(p.caption->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(p.icon->color, (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(p.volume.game_object(), engine->find_path("Hud/Volume"));
    EXPECT_EQ(p.list_bar.game_object(), engine->find_path("Hud/List"));
    EXPECT_EQ(p.fire_button.game_object(), engine->find_path("Hud/Fire"));
    EXPECT_EQ(p.frame->size, Vec2(1280, 720));
    EXPECT_EQ(p.spawn.name, "Drone");
    EXPECT_EQ(p.sound.name, "explosion");
    EXPECT_EQ(p.levels, (std::vector<std::int32_t>{3, 1, 2}));
    ASSERT_EQ(p.waypoints.size(), 3u);
    EXPECT_EQ(p.waypoints[0].get(), engine->find_path("Target"));
    // "Target/#0" picks a child by position instead of by name; position 0 under Target is Plain.
    EXPECT_EQ(p.waypoints[1].get(), engine->find_path("Target/Plain"));
    EXPECT_FALSE(p.waypoints[2].assigned()) << "null leaves a reference unassigned";
    ASSERT_EQ(p.squad.size(), 1u);
    EXPECT_EQ(p.squad[0]->id, 7);
    EXPECT_EQ(p.mood, LoaderProbeMood::Hunting);

    ASSERT_EQ(p.waves.size(), 2u);
    EXPECT_EQ(p.waves[0].title, "first");
    EXPECT_FLOAT_EQ(p.waves[0].delay, 1.5f);
    // The number is the enumerator's own value and not its place in the list: 5 gives Alert, the
    // second of three names, while 3 is refused in the table of bad fields.
    EXPECT_EQ(p.waves[0].mood, LoaderProbeMood::Alert) << "an enumeration by its number";
    ASSERT_EQ(p.waves[0].spawns.size(), 2u);
    EXPECT_EQ(p.waves[0].spawns[0].count, 2);
    EXPECT_EQ(p.waves[0].spawns[0].point.get(), engine->find_path("Target/Plain"));
    EXPECT_EQ(p.waves[0].spawns[0].tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(p.waves[0].spawns[1].point.assigned());
    EXPECT_EQ(p.waves[1].title, "second");
    EXPECT_EQ(p.waves[1].mood, LoaderProbeMood::Calm) << "an unset record field keeps its default";
    EXPECT_TRUE(p.waves[1].spawns.empty());
}

// Covers what is read from an object's own keys rather than from its component list. Control
// values outside their range are corrected while loading and do not stop the scene.
TEST_F(LoaderTest, ObjectDataLoadsTransformActivityTagAndUiParts) {
    launch({{"Level", R"({"objects": [
        {"name": "Crate", "tag": "Loot", "active": false,
         "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
         "components": [{"type": "LoaderPartner", "enabled": false}]},
        {"name": "Hud", "children": [
            {"name": "Label", "text": {"text": "Hi", "font_size": 30, "align": "left"}},
            {"name": "Bar", "image": {"fill_method": "radial", "fill_amount": 1.5,
                                      "sprite": "health"}},
            {"name": "Volume", "slider": {"min": 1, "max": 10, "whole_numbers": true,
                                          "value": 4.6}},
            {"name": "List", "scrollbar": {"size": 0.5, "value": 2}},
            {"name": "Fire", "button": {"interactable": false}}]}]})"}});

    GameObject& crate = *engine->find_path("Crate");
    EXPECT_EQ(crate.tag(), "Loot");
    EXPECT_FALSE(crate.active_self());
    EXPECT_EQ(crate.transform().local_position(), Vec3(1, 2, 3));
    EXPECT_NEAR(crate.transform().local_euler_angles().y, 90.0f, 1e-3f);
    EXPECT_EQ(crate.transform().local_scale(), Vec3(2, 2, 2));
    EXPECT_FALSE(crate.get_component<LoaderPartner>()->enabled());
    EXPECT_EQ(crate.get_component<LoaderPartner>()->wakes, 0) << "inactive objects do not wake";

    GameObject& hud = *engine->find_path("Hud");
    // Children keep the order of the file, so child(0) to child(4) are Label, Bar, Volume, List
    // and Fire.
    EXPECT_EQ(hud.child(0)->text()->align, TextAlign::Left);
    EXPECT_FLOAT_EQ(hud.child(0)->text()->font_size, 30.0f);
    EXPECT_EQ(hud.child(1)->image()->fill_method, FillMethod::Radial);
    EXPECT_FLOAT_EQ(hud.child(1)->image()->fill_amount(), 1.0f) << "fill amounts are clamped";
    EXPECT_EQ(hud.child(1)->image()->sprite, "health");
    // 4.6 lies within 1 to 10, so clamping leaves it alone and whole_numbers then rounds it to 5.
    EXPECT_FLOAT_EQ(hud.child(2)->slider()->value(), 5.0f) << "clamped, then rounded";
    EXPECT_FLOAT_EQ(hud.child(3)->scrollbar()->size, 0.5f);
    EXPECT_FLOAT_EQ(hud.child(3)->scrollbar()->value(), 1.0f);
    EXPECT_FALSE(hud.child(4)->button()->interactable);
}

// A writes its children before its own components, yet A's component has to come first, so the key
// order inside an object does not matter. What counts is the place of the object in the tree: a
// depth-first walk gives A, B, C and so the ids 1, 2, 3, where a walk level by level would give 1,
// 3, 2.
TEST_F(LoaderTest, ComponentsAreMadeInFileOrderParentsBeforeChildren) {
    launch({{"Level", R"({"objects": [
        {"name": "A", "children": [{"name": "B", "components": [{"type": "LoaderPartner", "id": 2}]}],
         "components": [{"type": "LoaderPartner", "id": 1}]},
        {"name": "C", "components": [{"type": "LoaderPartner", "id": 3}]}]})"}});
    std::vector<std::int32_t> ids;
    for (Component* c : engine->components_of(*TypeRegistry::global().find("LoaderPartner")))
        ids.push_back(static_cast<LoaderPartner*>(c)->id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3}));
}

// One bad component field: where the message says it is, and what it says.
struct FieldCase {
    std::string fields;
    std::string field;  // the field path the message names
    std::string says;   // part of the message after the location
};

// Each row breaks a single field and must give a single message, so one mistake may not set off
// further problems. The field path follows the nesting of the value: waves[1].spawns[0].count is
// the count of the first spawn in the second wave.
TEST_F(LoaderTest, ABadFieldIsReportedWithFileObjectComponentAndField) {
    // Integers end at 2147483647 and -2147483648, so 2147483648 and -2147483649 are the first
    // values beyond each end. 1e300 is a valid double but no float, whose limit is about 3.4e38;
    // hence 1e39 and -3.5e38 fail too. A list of numbers names the element when a number is too
    // large, but the whole field when the length or an element's type is wrong. An empty key
    // leaves the path ending in a dot, as in "waves[0].".
    const FieldCase cases[] = {
        {R"("count": "7")", "count", R"(expected an integer, found the text "7")"},
        {R"("count": 1.5)", "count", "expected an integer, found a number"},
        {R"("count": 2147483648)", "count", "integer 2147483648 does not fit in 32 bits"},
        {R"("count": -2147483649)", "count", "does not fit in 32 bits"},
        {R"("count": 18446744073709551615)", "count", "does not fit in 32 bits"},
        {R"("speed": "fast")", "speed", "expected a number"},
        {R"("speed": 1e300)", "speed", "is too large"},
        {R"("armed": 1)", "armed", "expected true or false, found an integer"},
        {R"("label": ["x"])", "label", "expected a text, found a list of 1 value"},
        {R"("offset": [1])", "offset", "expected a list of 2 numbers, found a list of 1 value"},
        {R"("offset": [1, 1e39])", "offset[1]", "number 1e+39 is too large"},
        {R"("target": [-3.5e38, 0, 0])", "target[0]", "is too large"},
        {R"("target": [1, "2", 3])", "target", "expected a list of 3 numbers"},
        {R"("tint": "#12345")", "tint", "#rrggbb"},
        {R"("tint": "#gg0000")", "tint", "#rrggbb"},
        {R"("tint": [255, 128, 0])", "tint", "colour components go from 0 to 1"},
        {R"("tint": {"r": 1})", "tint", "expected a colour"},
        {R"("goal": "Nowhere")", "goal", R"(no object at path "Nowhere")"},
        {R"("goal": "Target/Plain/Deeper")", "goal", "no object at path"},
        {R"("goal": 3)", "goal", "expected an object path, found an integer"},
        {R"("goal": "Target//Plain")", "goal", R"(the path "Target//Plain" has an empty step)"},
        {R"("goal": "Target/Plain/")", "goal", "has an empty step"},
        {R"("goal": "//Target")", "goal", "has an empty step"},
        {R"("goal": "Target/#00")", "goal", "writes a child position with a leading zero"},
        {R"("squad": ["Target", "Target/"])", "squad[1]", "has an empty step"},
        {R"("partner": "Target/Plain")", "partner",
         R"(object "Target/Plain" has no LoaderPartner component)"},
        {R"("caption": "Target")", "caption", R"(object "Target" has no text)"},
        {R"("fire_button": "Hud/Caption")", "fire_button", R"(object "Hud/Caption" has no button)"},
        {R"("icon": "Hud/Fire")", "icon", "has no image"},
        {R"("volume": "Hud")", "volume", "has no slider"},
        {R"("spawn": "Ghost")", "spawn", R"(no template named "Ghost")"},
        {R"("sound": "kaboom")", "sound", R"(no sound clip named "kaboom")"},
        {R"("levels": [1, "x"])", "levels[1]", "expected an integer"},
        {R"("waypoints": "Target")", "waypoints", "expected a list"},
        {R"("squad": ["Target", "Hud"])", "squad[1]", "has no LoaderPartner component"},
        {R"("mood": "Sleepy")", "mood",
         R"(expected one of LoaderProbeMood (Calm, Alert, Hunting), found the text "Sleepy")"},
        {R"("mood": 3)", "mood", "expected one of LoaderProbeMood"},
        {R"("waves": [5])", "waves[0]", "expected an object, found an integer"},
        {R"("waves": [{"delay": 1, "colour": 2}])", "waves[0].colour",
         "unknown field of LoaderProbeWave"},
        {R"("waves": [{}, {"spawns": [{"count": "x"}]}])", "waves[1].spawns[0].count",
         "expected an integer"},
        {R"("waves": [{"spawns": [{"point": "Gone"}]}])", "waves[0].spawns[0].point",
         "no object at path"},
        {R"("waves": [{"": 2}])", "waves[0].", "unknown field of LoaderProbeWave"},
        {R"("nonexistent": 1)", "nonexistent", "unknown field"},
        {R"("total": 3)", "total", "is a static and cannot be set by a scene"},
        {R"("enabled": "yes")", "enabled", "expected true or false"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.fields);
        const auto errors = problems(probe_scene(c.fields));
        // Leaves the test on a wrong count, which keeps errors[0] from being read out of an empty
        // list. The rows after the failing one are then not run.
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        // The colon after the field closes the location, so a message about waves[0].colour cannot
        // pass for one about waves[0].
        EXPECT_THAT(errors[0],
                    StartsWith(R"(level.json: object "Probe", component LoaderProbe, field )" +
                               c.field + ": "));
        EXPECT_THAT(errors[0], HasSubstr(c.says));
    }
}

// Compares whole messages, where the tables check only the start and one part. In the last text
// the unknown key on Fire is reported before the button call. The target written as "/Hud" is
// quoted as "Hud", without the leading slash.
TEST_F(LoaderTest, ExactMessagesForACoupleOfCommonMistakes) {
    EXPECT_THAT(problems(probe_scene(R"("partner": "Target/Plain")")),
                ElementsAre("level.json: object \"Probe\", component LoaderProbe, field partner: "
                            "object \"Target/Plain\" has no LoaderPartner component"));
    EXPECT_THAT(problems(probe_scene(R"("waves": [{"spawns": [{"count": 1.5}]}])")),
                ElementsAre("level.json: object \"Probe\", component LoaderProbe, field "
                            "waves[0].spawns[0].count: expected an integer, found a number"));
    EXPECT_THAT(problems(R"({"objects": [{"name": "Hud", "children": [
                              {"name": "Fire", "colour": 1, "button": {"on_click": [
                                {"target": "/Hud", "component": "LoaderProbe", "op": "Fire"}]}}]}]})"),
                ElementsAre(R"(level.json: object "Hud/Fire": unknown key "colour")",
                            "level.json: object \"Hud/Fire\", field button.on_click[0].target: "
                            "object \"Hud\" has no LoaderProbe component"));
}

// A bad object or control: the object path it names, the field path (empty for the object
// itself) and part of the message.
struct ObjectCase {
    std::string objects;  // JSON list members of "objects"
    // Names joined by slashes from the root. A child whose name is absent or cannot be used
    // appears as a question mark, so "Probe/?" is such a child of Probe.
    std::string object;
    std::string field;
    std::string says;
};

// Each row holds one mistake in an object's own keys, its controls or a button call. The message
// names the object by its path and then the key within it; a mistake that concerns the object as a
// whole has no field part.
TEST_F(LoaderTest, ABadObjectOrControlIsReportedWithItsPathAndKey) {
    const std::string probe = R"({"name": "Probe", "components": [{"type": "LoaderProbe"}]})";
    // Puts the given call into the click list of Hud/Fire as its only entry, beside a valid Probe
    // to aim at. A mistake in the call therefore shows up under "Hud/Fire" and button.on_click[0].
    const auto fire = [&](const std::string& call) {
        return probe +
               R"(, {"name": "Hud", "children": [{"name": "Fire", "button": {"on_click": [)" +
               call + "]}}]}";
    };
    // An operation must match by name and by the kind of its argument, so an unknown name, a
    // missing argument and an argument of the wrong kind have different messages. A null target
    // counts as absent and is reported on the call, while a target that leads nowhere is reported
    // on its own key. 4294967296 is 2 to the power of 32, beyond what 32 bits hold.
    // LoaderProbeWave is a record type and not a component, so it is as unknown here as Nope.
    const ObjectCase cases[] = {
        {R"({"name": "Probe", "components": [{"type": "Nope"}]})", "Probe", "components[0]",
         R"(unknown component type "Nope")"},
        {R"({"name": "Probe", "components": [{"type": "LoaderProbeWave"}]})", "Probe",
         "components[0]", R"(unknown component type "LoaderProbeWave")"},
        {R"({"name": "Probe", "components": [{"count": 1}]})", "Probe", "components[0]",
         R"(every component needs a "type" text)"},
        {R"({"name": "Probe", "components": ["LoaderProbe"]})", "Probe", "components[0]",
         "expected an object"},
        {R"({"name": "Probe", "components": {"type": "LoaderProbe"}})", "Probe", "components",
         "expected a list"},
        {R"({"name": "Probe", "colour": "red"})", "Probe", "", R"(unknown key "colour")"},
        {R"({"name": "Probe", "transform": {"postion": [0, 0, 0]}})", "Probe", "transform",
         R"(unknown key "postion")"},
        {R"({"name": "Probe", "transform": {"position": [0, 0]}})", "Probe", "transform.position",
         "expected a list of 3 numbers"},
        {R"({"name": "Probe", "tag": 4})", "Probe", "tag", "expected a text"},
        {R"({"name": "Probe", "active": "no"})", "Probe", "active", "expected true or false"},
        {R"({"name": "Probe", "transform": {"scale": [1, 1e300, 1]}})", "Probe",
         "transform.scale[1]", "number 1e+300 is too large"},
        {R"({"name": "Probe", "rect": {"size": "big"}})", "Probe", "rect.size",
         "expected a list of 2 numbers"},
        {R"({"name": "Probe", "text": {"align": "middle"}})", "Probe", "text.align",
         R"(expected one of left, center, right, found the text "middle")"},
        {R"({"name": "Probe", "image": {"fill_method": "spiral"}})", "Probe", "image.fill_method",
         "expected one of none, horizontal, vertical, radial"},
        {R"({"name": "Probe", "slider": {"max": "ten"}})", "Probe", "slider.max",
         "expected a number"},
        {R"({"name": "Probe", "slider": 3, "button": {}})", "Probe", "slider",
         "expected an object, found an integer"},
        {R"({"name": "Probe", "children": [{"tag": "Loot"}]})", "Probe/?", "",
         R"(every object needs a "name" text)"},
        {R"({"name": "Probe", "children": [{"name": "Left/Right"}]})", "Probe/?", "",
         R"(the object name "Left/Right" contains "/")"},
        {R"({"name": "Probe", "children": [7]})", "Probe/?", "", "expected an object"},
        {R"({"name": "Probe", "children": [{"name": "Arm", "survives_loads": true}]})", "Probe/Arm",
         "survives_loads", "only root objects can survive loads"},
        {fire(R"({"target": "/Probe", "component": "LoaderProbe", "op": "Explode"})"), "Hud/Fire",
         "button.on_click[0].op", R"(LoaderProbe has no operation "Explode")"},
        {fire(R"({"target": "/Probe", "component": "LoaderProbe", "op": "Aim", "arg": true})"),
         "Hud/Fire", "button.on_click[0].op", "LoaderProbe.Aim does not take a flag"},
        {fire(R"({"target": "/Probe", "component": "LoaderProbe", "op": "Aim"})"), "Hud/Fire",
         "button.on_click[0].op", R"(LoaderProbe.Aim needs an "arg")"},
        {fire(R"({"target": "/Probe", "component": "LoaderProbe", "op": "Fire", "arg": 1})"),
         "Hud/Fire", "button.on_click[0].op", "LoaderProbe.Fire does not take an integer"},
        {fire(R"({"target": "/Probe", "component": "LoaderProbe", "op": "Take", "arg": "x"})"),
         "Hud/Fire", "button.on_click[0].op", "LoaderProbe.Take does not take a text"},
        {fire(R"({"target": "/Probe", "component": "LoaderProbe", "op": "Aim", "arg": [1]})"),
         "Hud/Fire", "button.on_click[0].arg", "an argument must be a number, a flag or a text"},
        {fire(R"({"target": "/Probe", "component": "LoaderProbe", "op": "Take",
                  "arg": 4294967296})"),
         "Hud/Fire", "button.on_click[0].arg", "does not fit in 32 bits"},
        {fire(R"({"target": "/Probe", "component": "LoaderProbe", "op": "Aim", "arg": -1e40})"),
         "Hud/Fire", "button.on_click[0].arg", "number -1e+40 is too large"},
        {fire(R"({"target": "Hud//Fire", "component": "LoaderProbe", "op": "Fire"})"), "Hud/Fire",
         "button.on_click[0].target", R"(the path "Hud//Fire" has an empty step)"},
        {fire(R"({"target": "/Nowhere", "component": "LoaderProbe", "op": "Fire"})"), "Hud/Fire",
         "button.on_click[0].target", R"(no object at path "/Nowhere")"},
        {fire(R"({"target": null, "component": "LoaderProbe", "op": "Fire"})"), "Hud/Fire",
         "button.on_click[0]", R"(a call needs "target")"},
        {fire(R"({"target": "/Probe", "component": "LoaderProbe"})"), "Hud/Fire",
         "button.on_click[0]", R"(a call needs "op")"},
        {fire(R"({"target": "/Probe", "component": "Probe", "op": "Fire"})"), "Hud/Fire",
         "button.on_click[0].component", R"(unknown component type "Probe")"},
        {fire(R"({"target": "/Probe", "component": "LoaderPartner", "op": "Fire"})"), "Hud/Fire",
         "button.on_click[0].target", R"(object "Probe" has no LoaderPartner component)"},
        {fire(R"({"target": "/Probe", "component": "LoaderProbe", "op": "Fire", "when": 1})"),
         "Hud/Fire", "button.on_click[0]", R"(unknown key "when")"},
        {probe + R"(, {"name": "Fire", "button": {"on_click": {"op": "Fire"}}})", "Fire",
         "button.on_click", "expected a list of calls"},
        {probe + R"(, {"name": "Volume", "slider": {"on_value_changed": [
             {"target": "Probe", "component": "LoaderProbe", "op": "Say", "arg": 0.5}]}})",
         "Volume", "slider.on_value_changed[0].op", "LoaderProbe.Say does not take a float"},
        {probe + R"(, {"name": "List", "scrollbar": {"sise": 0.5}})", "List", "scrollbar",
         R"(unknown key "sise")"},
    };
    for (const ObjectCase& c : cases) {
        SCOPED_TRACE(c.objects);
        const auto errors = problems(R"({"objects": [)" + c.objects + "]}");
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        // For the tag row this gives: level.json: object "Probe", field tag: and a space. With an
        // empty field the colon follows the object's closing quote directly.
        const std::string where = "level.json: object \"" + c.object + "\"" +
                                  (c.field.empty() ? "" : ", field " + c.field) + ": ";
        EXPECT_THAT(errors[0], StartsWith(where));
        EXPECT_THAT(errors[0], HasSubstr(c.says));
    }
}

// Text that cannot be parsed is located by line and column, both counted from 1. Text that parses
// but has the wrong outline gets the file name alone. In the first text, two spaces and {"name":
// "A", stand in front of the stray brace on the second line, which makes 15 characters, so the
// brace is at column 16.
TEST_F(LoaderTest, BrokenJsonAndAWrongTopLevelShapeAreReportedWithTheFile) {
    EXPECT_THAT(problems("{\"objects\": [\n  {\"name\": \"A\",}\n]}"),
                ElementsAre("level.json: line 2, column 16: broken JSON (syntax error while "
                            "parsing object key - unexpected '}'; expected string literal)"));
    EXPECT_THAT(problems(""), ElementsAre(StartsWith("level.json: line 1, column 1: broken JSON")));

    const std::pair<std::string, std::string> shapes[] = {
        {"[]", R"(the top level must be an object with "objects" and optional "templates")"},
        {"{}", R"("objects" must be a list of objects)"},
        {R"({"objects": {}})", R"("objects" must be a list of objects)"},
        {R"({"objects": [], "object": []})", R"(unknown top-level key "object")"},
        {R"({"objects": [], "templates": {}})", R"("templates" must be a list of objects)"},
        {R"({"objects": [], "templates": [{"tag": "x"}]})", R"(templates[0] needs a "name" text)"},
        {R"({"objects": [], "templates": [{"name": "A"}, {"name": "A"}]})",
         R"(two templates are named "A")"},
    };
    for (const auto& [text, says] : shapes)
        EXPECT_THAT(problems(text), ElementsAre("level.json: " + says)) << text;
}

// These problems are placed by line and column instead of by object and field. The limit here is
// that of a double, about 1.8e308, which 1e400 and -1e309 exceed. The 1e300 of the field tests is
// below it, so there the field refuses the number and is named.
TEST_F(LoaderTest, ARepeatedKeyOrANumberBeyondADoubleIsAProblemAtItsPlace) {
    // The column is that of the first character of the number, or of the second copy of the key.
    // Leading spaces inside the raw strings count, so re-indenting these continuation lines
    // changes the expected columns. In the row with two "objects" keys, 16 characters come before
    // the second one, which starts at column 17. The row with Nope must report the repeated key
    // alone and not an unknown type as well.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"objects": [{"name": "A",
              "components": [{"type": "LoaderProbe", "speed": 1e400}]}]})",
         "line 2, column 63: number 1e400 is too large"},
        {R"({"objects": [{"name": "A", "transform": {"position": [0, -1e309, 0]}}]})",
         "line 1, column 58: number -1e309 is too large"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope",
                                                         "type": "LoaderProbe"}]}]})",
         R"(line 2, column 58: the key "type" appears twice in one object)"},
        {R"({"objects": [], "objects": [{"name": "A"}]})",
         R"(line 1, column 17: the key "objects" appears twice in one object)"},
        {R"({"objects": [{"name": "A", "n\"x": 1, "n\"x": 2}]})",
         R"(line 1, column 39: the key "n"x" appears twice in one object)"},
    };
    for (const auto& [text, says] : cases)
        EXPECT_THAT(problems(text), ElementsAre("level.json: " + says)) << text;
    // The same key in different objects is fine.
    EXPECT_THAT(problems(R"({"objects": [{"name": "A", "children": [{"name": "B"}]}]})"),
                ::testing::IsEmpty());
}

// Messages quote what was found, so a value of a million characters could swell them. The texts
// put the long run into a field value, a path, a key, a number, an object name and a string
// without an end.
TEST_F(LoaderTest, AProblemQuotesOnlyAShortPrefixOfAHugeValue) {
    const std::string huge(1'000'000, 'x');
    const std::string digits = "1" + std::string(1'000'000, '0');
    const std::string texts[] = {
        probe_scene(R"("speed": ")" + huge + '"'),
        probe_scene(R"("goal": ")" + huge + '"'),
        probe_scene('"' + huge + R"(": 1)"),
        probe_scene(R"("speed": )" + digits),
        R"({"objects": [{"name": ")" + huge + R"(/"}]})",
        R"({"objects": [{"name": "A", "tag": ")" + huge + "}]}",  // never closed
    };
    for (const std::string& text : texts) {
        const auto errors = problems(text);
        ASSERT_EQ(errors.size(), 1u);
        // On failure only the first 300 characters are printed, so a message that was not cut does
        // not flood the test output.
        EXPECT_LT(errors[0].size(), 200u) << errors[0].substr(0, 300);
        EXPECT_THAT(errors[0], HasSubstr("...")) << errors[0].substr(0, 300);
    }
}

// The limit has to hold exactly: a chain of kMaxObjectDepth objects passes and one more fails. The
// problem is placed on the children key of the deepest object still allowed, and the levels below
// it add no further messages.
TEST_F(LoaderTest, ObjectsNestDownToTheDocumentedDepthAndNoDeeper) {
    // A chain of `levels` objects, each the only child of the one before.
    const auto chain = [](int levels) {
        std::string text = R"({"objects": [)";
        // chain(2) gives an N whose only child is an N with an empty children list. The second
        // loop closes as many lists and objects as this one opens.
        for (int i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
        for (int i = 0; i < levels; ++i) text += "]}";
        return text + "]}";
    };
    EXPECT_THAT(problems(chain(SceneBuilder::kMaxObjectDepth)), ::testing::IsEmpty());

    std::string deepest = "N";
    // Starts at 1 because the first N is already there, so the path ends up with kMaxObjectDepth
    // names.
    for (int i = 1; i < SceneBuilder::kMaxObjectDepth; ++i) deepest += "/N";
    // One level too many tests the boundary. 20'000 levels test that a far deeper chain ends in
    // the same message instead of using up the stack. The expected text spells out 100, so it has
    // to follow when the limit changes.
    for (const int levels : {SceneBuilder::kMaxObjectDepth + 1, 20'000}) {
        EXPECT_THAT(problems(chain(levels)),
                    ElementsAre("level.json: object \"" + deepest +
                                "\", field children: objects nest deeper than 100 levels"))
            << levels;
    }
    // Deep nesting anywhere else in the file is only a wrong value.
    const std::string nested = std::string(200'000, '[') + std::string(200'000, ']');
    // However deep the brackets go, the outermost list holds one element, so the message says 1
    // value.
    EXPECT_THAT(problems(probe_scene(R"("speed": )" + nested)),
                ElementsAre(HasSubstr("expected a number, found a list of 1 value")));
}

// Object structure is read first, in file order, then the fields of every component.
TEST_F(LoaderTest, EveryProblemOfAFileIsReported) {
    // No problem hides another: First has two bad fields, and the unknown component of Second does
    // not keep its child Inner from being read. Second comes out ahead of First because its
    // unknown type is already found while the structure is read. The template follows the scene,
    // and its "/Second" does reach the scene's object, so the message is about the component and
    // not the path.
    const auto errors = problems(R"({"objects": [
        {"name": "First", "components": [{"type": "LoaderProbe", "count": "x", "speed": true}]},
        {"name": "Second", "components": [{"type": "Missing"}], "children": [
            {"name": "Inner", "components": [{"type": "LoaderProbe", "goal": "Nowhere"}]}]},
        {"name": "Third", "button": {"on_click": [
            {"target": "/First", "component": "LoaderProbe", "op": "Nope"}]}}],
     "templates": [
        {"name": "Drone", "components": [{"type": "LoaderProbe", "partner": "/Second"}]}]})");
    EXPECT_THAT(
        errors,
        ElementsAre(HasSubstr(R"(object "Second", field components[0]: unknown component)"),
                    HasSubstr(R"(object "First", component LoaderProbe, field count:)"),
                    HasSubstr(R"(object "First", component LoaderProbe, field speed:)"),
                    HasSubstr(R"(object "Second/Inner", component LoaderProbe, field goal:)"),
                    HasSubstr(R"(object "Third", field button.on_click[0].op:)"),
                    "level.json: template \"Drone\", object \"Drone\", component "
                    "LoaderProbe, field partner: object \"Second\" has no LoaderPartner "
                    "component"));
    EXPECT_EQ(engine->object_count(), 0u) << "a check leaves nothing behind";
}

// Early names an object that comes after it, both in component fields and in a button call. This
// needs references to be filled in after the objects and components of the file exist. Naming Late
// twice in squad gives two entries, as duplicates are kept.
TEST_F(LoaderTest, ReferencesMayPointToObjectsDefinedLaterInTheFile) {
    launch({{"Level", R"({"objects": [
        {"name": "Early", "components": [{"type": "LoaderProbe", "partner": "Late",
            "caption": "Late/Label", "goal": "Late/Label", "squad": ["Late", "Late"]}],
         "button": {"on_click": [{"target": "Late", "component": "LoaderProbe", "op": "Fire"}]}},
        {"name": "Late", "components": [{"type": "LoaderPartner", "id": 3},
                                        {"type": "LoaderProbe"}],
         "children": [{"name": "Label", "text": {"text": "late"}}]}]})"}});
    const auto& early = component<LoaderProbe>("Early");
    EXPECT_EQ(early.partner->id, 3);
    EXPECT_EQ(early.caption->text, "late");
    EXPECT_EQ(early.goal.get(), engine->find_path("Late/Label"));
    EXPECT_EQ(early.squad.size(), 2u);

    // Running the event shows that the call was bound to the later object, whose probe records the
    // operation in calls.
    engine->run_ui_event(engine->find_path("Early")->button()->on_click);
    EXPECT_EQ(component<LoaderProbe>("Late").calls, std::vector<std::string>{"Fire()"});
}

// Take has an integer and a float form, and the way the number is written decides: 3 goes to the
// first and 0.25 to the second. Aim works with a float, so the integer 2 arrives as 2.000000. The
// calls must run in the order of the file.
TEST_F(LoaderTest, ButtonCallsPickTheOverloadForTheirArgument) {
    launch({{"Level", R"({"objects": [
        {"name": "Probe", "components": [{"type": "LoaderProbe"}]},
        {"name": "Fire", "button": {"on_click": [
            {"target": "Probe", "component": "LoaderProbe", "op": "Fire"},
            {"target": "Probe", "component": "LoaderProbe", "op": "Take", "arg": 3},
            {"target": "Probe", "component": "LoaderProbe", "op": "Take", "arg": 0.25},
            {"target": "Probe", "component": "LoaderProbe", "op": "Aim", "arg": 2},
            {"target": "Probe", "component": "LoaderProbe", "op": "Arm", "arg": true},
            {"target": "Probe", "component": "LoaderProbe", "op": "Say", "arg": "go"}]}}]})"}});
    engine->run_ui_event(engine->find_path("Fire")->button()->on_click);
    EXPECT_THAT(component<LoaderProbe>("Probe").calls,
                ElementsAre("Fire()", "Take(int 3)", "Take(float 0.250000)", "Aim(2.000000)",
                            "Arm(true)", "Say(go)"));
}

// Inside a template a path starts at the template's root, not at the object that holds the
// component: for Gun, "Body" is its sibling, "Gun" is itself and "." is the Drone root. A leading
// slash starts at the scene instead, as in "/Base". Spawner stands at x 100 so that world and
// local positions differ for a copy placed under it.
constexpr const char* kDroneScene = R"({"objects": [
        {"name": "Base", "components": [{"type": "LoaderPartner", "id": 1}]},
        {"name": "Spawner", "transform": {"position": [100, 0, 0]},
         "components": [{"type": "LoaderProbe", "spawn": "Drone"}]}],
     "templates": [
        {"name": "Drone", "components": [{"type": "LoaderPartner", "id": 2}], "children": [
            {"name": "Body", "transform": {"position": [0, 1, 0]},
             "components": [{"type": "LoaderPartner", "id": 3}]},
            {"name": "Gun", "components": [{"type": "LoaderProbe",
                "goal": "Body", "partner": ".", "squad": ["/Base", "Body"],
                "waypoints": ["/Spawner", "Gun"], "spawn": "Drone"}],
             "button": {"on_click": [{"target": "Gun", "component": "LoaderProbe", "op": "Fire"}]}},
            {"name": "Spare", "active": false,
             "components": [{"type": "LoaderPartner", "id": 4}]}]}]})";

// Makes one copy at the top and one under Spawner and runs the same checks on both. References and
// button calls without a leading slash have to stay within their own copy, while "/Base" and
// "/Spawner" lead both copies to the same scene objects.
TEST_F(LoaderTest, TemplatesInstantiateAtAPoseWithPathsRelativeToTheirRoot) {
    launch({{"Level", kDroneScene}});
    const TemplateRef drone = component<LoaderProbe>("Spawner").spawn;
    ASSERT_TRUE(drone);
    GameObject* spawner = engine->find_path("Spawner");
    // Quat(1, 0, 0, 0) is the identity rotation with w first, so the copies are moved but not
    // turned.
    GameObject* first = engine->instantiate(drone, Vec3(1, 2, 3), Quat(1, 0, 0, 0));
    GameObject* second = engine->instantiate(drone, Vec3(0, 0, 5), Quat(1, 0, 0, 0), spawner);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->parent(), spawner);
    EXPECT_EQ(second->transform().position(), Vec3(0, 0, 5)) << "the pose is in world space";
    // World x 0 seen from Spawner at x 100 is -100.
    EXPECT_EQ(second->transform().local_position(), Vec3(-100, 0, 5));
    // Body sits at (0, 1, 0) under its root, which is at (1, 2, 3), and that adds up to (1, 3, 3).
    EXPECT_EQ(first->find_child("Body")->transform().position(), Vec3(1, 3, 3));

    for (GameObject* drone_root : {first, second}) {
        SCOPED_TRACE(drone_root->path());
        const auto& gun = *drone_root->find_child("Gun")->get_component<LoaderProbe>();
        EXPECT_EQ(gun.goal.get(), drone_root->find_child("Body"));
        EXPECT_EQ(gun.partner.get(), drone_root->get_component<LoaderPartner>());
        ASSERT_EQ(gun.squad.size(), 2u);
        EXPECT_EQ(gun.squad[0]->id, 1) << "\"/Base\" reaches the scene";
        EXPECT_EQ(gun.squad[1].get(),
                  drone_root->find_child("Body")->get_component<LoaderPartner>());
        EXPECT_EQ(gun.waypoints[0].get(), spawner);
        EXPECT_EQ(gun.waypoints[1].get(), drone_root->find_child("Gun"));
        EXPECT_EQ(gun.spawn.name, "Drone") << "a template may name itself";
        EXPECT_EQ(drone_root->get_component<LoaderPartner>()->wakes, 1);
        EXPECT_EQ(drone_root->find_child("Spare")->get_component<LoaderPartner>()->wakes, 0);
        engine->run_ui_event(drone_root->find_child("Gun")->button()->on_click);
        // A button bound to the other copy's gun would leave this list empty on the first round.
        EXPECT_EQ(gun.calls, std::vector<std::string>{"Fire()"});
    }
}

// A template with a bad reference does not stop the scene from launching; the problem comes up
// when a copy is asked for. The caller then gets a null pointer and the log gets a line, and the
// object count must be the same as before. An unset reference ends the same way with a message of
// its own.
TEST_F(LoaderTest, ATemplateThatCannotBeBuiltIsLoggedAndLeavesNothing) {
    launch({{"Level", R"({"objects": [{"name": "Spawner",
            "components": [{"type": "LoaderProbe", "spawn": "Drone"}]}],
        "templates": [{"name": "Drone", "components": [{"type": "LoaderProbe",
            "partner": "/Base"}]}]})"}});
    const std::size_t objects = engine->object_count();
    const TemplateRef drone = component<LoaderProbe>("Spawner").spawn;
    EXPECT_EQ(engine->instantiate(drone, Vec3(0), Quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(engine->instantiate(TemplateRef{}, Vec3(0), Quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(engine->object_count(), objects);
    EXPECT_THAT(memory->lines(),
                ElementsAre(HasSubstr(R"(template "Drone", object "Drone", component LoaderProbe, )"
                                      R"(field partner: no object at path "/Base")"),
                            HasSubstr("template is not set")));
}

// Unlike a launch, a check builds templates that nobody has instantiated, with the scene's objects
// in place so that "/Base" can be found. The first scene also shows that a template naming itself
// in spawn does not make the check go round in circles.
TEST_F(LoaderTest, ACheckBuildsEveryTemplateAgainstItsScene) {
    EXPECT_THAT(problems(kDroneScene), ::testing::IsEmpty());
    // Base is a scene object, so "/Base" is found and fails only for having no text, while plain
    // "Base" is sought under Drone and not found. The expected order is caption, count, goal,
    // although the file writes goal first.
    const auto errors = problems(R"({"objects": [{"name": "Base"}],
        "templates": [{"name": "Drone", "children": [{"name": "Gun", "components": [
            {"type": "LoaderProbe", "goal": "Base", "caption": "/Base", "count": "x"}]}]}]})");
    EXPECT_THAT(errors,
                ElementsAre(HasSubstr(R"(field caption: object "Base" has no text)"),
                            HasSubstr(R"(field count: expected an integer)"),
                            "level.json: template \"Drone\", object \"Drone/Gun\", component "
                            "LoaderProbe, field goal: no object at path \"Base\""));
    EXPECT_EQ(engine->object_count(), 0u);
}

// A new scene may refer to roots marked survives_loads in the scene before it, and to their
// children. Probe uses both spellings, "Keeper" without a leading slash and "/Keeper/Voice" with
// one.
TEST_F(LoaderTest, ASceneReachesObjectsThatSurvivedByTheirRootName) {
    launch({{"Home", R"({"objects": [
                {"name": "Keeper", "survives_loads": true,
                 "components": [{"type": "LoaderPartner", "id": 9}],
                 "children": [{"name": "Voice"}]},
                {"name": "Leftover", "components": [{"type": "LoaderPartner", "id": 10}]}]})"},
            {"Level", R"({"objects": [{"name": "Probe", "components": [{"type": "LoaderProbe",
                "partner": "Keeper", "goal": "/Keeper/Voice"}]}]})"},
            {"Stale", R"({"objects": [{"name": "Probe", "components": [{"type": "LoaderProbe",
                "partner": "Leftover"}]}]})"}});
    engine->scenes().load("Level");
    frames(1);
    ASSERT_EQ(engine->scenes().active_name(), "Level");
    const auto& probe = component<LoaderProbe>("Probe");
    EXPECT_EQ(probe.partner->id, 9);
    EXPECT_EQ(probe.goal.get(), engine->find_path("Keeper/Voice"));

    // Objects of the scene being replaced are not survivors and cannot be reached.
    ASSERT_TRUE(engine->launch("Home"));
    // Leftover belongs to Home, which is still there while Stale is built, yet the lookup must not
    // find it: the object would go away with Home and leave Stale with a dead reference. So the
    // load fails and Home stays active.
    engine->scenes().load("Stale");
    frames(1);
    EXPECT_EQ(engine->scenes().active_name(), "Home");
    EXPECT_THAT(memory->lines(), Contains(HasSubstr("Stale.json: object \"Probe\", component "
                                                    "LoaderProbe, field partner: no object at "
                                                    "path \"Leftover\"")));
}

// The new scene has to be built without problems before the old one is given up. Broken has a bad
// field in each of two objects; both are reported and Home goes on as it was.
TEST_F(LoaderTest, ASceneThatFailsToBuildLeavesTheCurrentSceneInPlace) {
    launch({{"Home", R"({"objects": [{"name": "Probe", "components": [
                {"type": "LoaderProbe", "partner": "Partner"}]},
                {"name": "Partner", "components": [{"type": "LoaderPartner", "id": 5}]}]})"},
            {"Broken", R"({"objects": [
                {"name": "Probe", "components": [{"type": "LoaderProbe", "count": "many"}]},
                {"name": "Other", "components": [{"type": "LoaderPartner", "id": "x"}]}]})"}});
    frames(1);
    // Kept as a pointer for the comparison below: an equal address shows that Home was left alone,
    // where a lookup by name would also accept a rebuilt copy.
    GameObject* home_probe = engine->find_path("Probe");
    const std::size_t objects = engine->object_count();
    // Drops earlier log lines, so that the two expected at the end come from loading Broken alone.
    memory->clear();

    engine->scenes().load("Broken");
    frames(1);
    EXPECT_EQ(engine->scenes().active_name(), "Home");
    EXPECT_EQ(engine->scenes().active_index(), 0);
    EXPECT_EQ(engine->find_path("Probe"), home_probe);
    EXPECT_TRUE(home_probe->get_component<LoaderProbe>()->is_active_and_enabled());
    EXPECT_EQ(component<LoaderProbe>("Probe").partner->id, 5);
    EXPECT_EQ(engine->object_count(), objects) << "the half-built scene is gone";
    const auto lines = memory->lines();
    // One line for each bad field, in file order: the bad count on Probe does not keep Other from
    // being checked.
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_THAT(lines[0], HasSubstr("Broken.json: object \"Probe\", component LoaderProbe, field "
                                    "count: expected an integer"));
    EXPECT_THAT(lines[1], HasSubstr("Broken.json: object \"Other\", component LoaderPartner, "
                                    "field id: expected an integer"));
}

}  // namespace
}  // namespace vandor::testing
