/*
 * Exercises the class descriptions the way name-driven code uses them: find a class, then a field,
 * static or operation by name, and read, write, follow or call it. Some tests need only the
 * descriptions and a probe object; those on the loader fixture launch a JSON level, so that names
 * resolve to live objects in an engine. The registry and the probe's statics are shared by the
 * whole process and outlive a test, so the numeric test resets the statics it wrote.
 */
#include "platform/reflection.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "loader_fixture.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor::testing {
namespace {

using ::testing::ElementsAre;

// Registration comes first because the lookup gives null for an unknown name and is dereferenced
// here. Each test calls this, so registering the probes must stay repeatable within one process.
const ClassInfo& probe_info() {
    register_loader_probes();
    return *TypeRegistry::global().find("LoaderProbe");
}

// A number written through a field's FieldInfo and what reading it back gives.
struct NumberCase {
    const char* field;
    // Chooses the lookup: statics and per-object fields are found through separate functions.
    bool is_static;
    NumberKind kind;
    double written;
    // Differs from the written number where the field cannot hold it: 0.5 written to the bool
    // reads back as 1.
    double read_back;
};

TEST(Reflection, NumericFieldsAndStaticsAreReadAndWrittenAsNumbers) {
    const ClassInfo& info = probe_info();
    LoaderProbe probe;
    constexpr double kInt32Max = std::numeric_limits<std::int32_t>::max();
    constexpr double kInt32Min = std::numeric_limits<std::int32_t>::min();
    // Out-of-range numbers clamp to the int32 limits and NaN becomes 0, where a plain C++ cast
    // would be undefined. An enum counts as Int. The fractions 0.25 and 2.5 are exact in binary,
    // so comparing with equality holds.
    const NumberCase cases[] = {
        {"count", false, NumberKind::Int, 42, 42},
        {"count", false, NumberKind::Int, -3.9, -3},  // truncated toward zero
        {"count", false, NumberKind::Int, 1e12, kInt32Max},
        {"count", false, NumberKind::Int, -1e12, kInt32Min},
        {"count", false, NumberKind::Int, std::nan(""), 0},
        {"speed", false, NumberKind::Float, 0.25, 0.25},
        {"range", false, NumberKind::Float, 1e100, 1e100},
        {"armed", false, NumberKind::Bool, 0.5, 1},
        {"armed", false, NumberKind::Bool, 0, 0},
        {"mood", false, NumberKind::Int, 6, 6},
        {"total", true, NumberKind::Int, 17, 17},
        {"scale", true, NumberKind::Float, 2.5, 2.5},
        {"muted", true, NumberKind::Bool, 1, 1},
        {"alarm", true, NumberKind::Int, 5, 5},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + std::to_string(c.written));
        const FieldInfo* f = c.is_static ? info.static_field(c.field) : info.field(c.field);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->number, c.kind);
        ASSERT_TRUE(f->read && f->write);
        f->write(&probe, c.written);
        EXPECT_EQ(f->read(&probe), c.read_back);
    }
    // Looks at the members directly, since a read and write that merely agreed with each other
    // would pass the loop. The last number written to mood was 6, which is Hunting.
    EXPECT_EQ(probe.mood, LoaderProbeMood::Hunting);
    EXPECT_EQ(LoaderProbe::total, 17) << "statics live in the class, not the object";
    EXPECT_EQ(LoaderProbe::alarm, LoaderProbeMood::Alert);

    // Returns the statics to their initial values, total from 17 to 0 and scale from 2.5 to 1.
    // Reading a static needs no object, hence the null.
    TypeRegistry::global().reset_statics();
    EXPECT_EQ(info.static_field("total")->read(nullptr), 0);
    EXPECT_EQ(info.static_field("scale")->read(nullptr), 1.0);
    EXPECT_EQ(LoaderProbe::alarm, LoaderProbeMood::Calm);
}

TEST(Reflection, OnlyNumericFieldsReadAsNumbersOnlyReferencesAsObjects) {
    const ClassInfo& info = probe_info();
    for (const char* name : {"label", "offset", "tint", "goal", "levels", "waves", "spawn"}) {
        SCOPED_TRACE(name);
        const FieldInfo* f = info.field(name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->number, NumberKind::None);
        EXPECT_FALSE(f->read || f->write);
    }
    // List fields such as waypoints count as referring too, and goal is in both loops: it refers
    // to an object but has no number.
    for (const char* name : {"goal", "partner", "caption", "fire_button", "waypoints", "squad"})
        EXPECT_TRUE(info.field(name)->referred) << name;
    for (const char* name : {"count", "label", "levels", "waves", "spawn", "sound"})
        EXPECT_FALSE(info.field(name)->referred) << name;
}

TEST_F(LoaderTest, ReferringFieldsGiveTheObjectTheyNameAndListsTheirEntries) {
    // Probe names Other, which comes later in the level, and also itself, so references can only
    // be resolved once the objects exist.
    launch({{"Level", R"({"objects": [
        {"name": "Probe", "components": [{"type": "LoaderProbe", "goal": "Other",
            "partner": "Other", "caption": "Other", "waypoints": ["Other", "Probe"]}]},
        {"name": "Other", "text": {}, "components": [{"type": "LoaderPartner"}]}]})"}});
    const ClassInfo& info = probe_info();
    const auto& probe = component<LoaderProbe>("Probe");
    GameObject* other = engine->find_path("Other");
    for (const char* name : {"goal", "partner", "caption"}) {
        // The second argument is a list index: a single reference answers only without one, a list
        // only with one.
        EXPECT_EQ(info.field(name)->referred(&probe, std::nullopt), other) << name;
        EXPECT_EQ(info.field(name)->referred(&probe, 0), nullptr) << name << " is not a list";
    }
    const FieldInfo& waypoints = *info.field("waypoints");
    EXPECT_EQ(waypoints.referred(&probe, std::nullopt), nullptr);
    EXPECT_EQ(waypoints.referred(&probe, 0), other);
    EXPECT_EQ(waypoints.referred(&probe, 1), engine->find_path("Probe"));
    // The list has two entries, so index 2 is just past the end and must give null.
    EXPECT_EQ(waypoints.referred(&probe, 2), nullptr);
    engine->destroy(*other);
    // The reference is checked after a frame has run, so nothing is settled here about what it
    // gives right after destroy.
    frames(1);
    EXPECT_EQ(info.field("partner")->referred(&probe, std::nullopt), nullptr)
        << "a destroyed object is no longer referred to";
}

// An operation looked up by name for an argument, and the call it makes (empty: none fits).
struct OperationCase {
    const char* op;
    Arg arg;
    // Holds the operation and its converted argument, so it also tells which Take ran, the int or
    // the float one.
    const char* call;
};

TEST_F(LoaderTest, OperationsResolveExactKindsFirstThenWidenIntsToFloats) {
    launch({{"Level", R"({"objects": [{"name": "Probe",
                          "components": [{"type": "LoaderProbe"}]}]})"}});
    auto& probe = component<LoaderProbe>("Probe");
    const ClassInfo& info = probe_info();
    // Aim takes only a float, so the int -2 arrives as -2.000000. No other conversion is made:
    // true does not become a float, 1 does not become a bool and "3" is not parsed.
    const OperationCase cases[] = {
        {"Fire", Arg{}, "Fire()"},
        {"Take", Arg{std::int32_t{4}}, "Take(int 4)"},
        {"Take", Arg{1.5f}, "Take(float 1.500000)"},
        {"Aim", Arg{std::int32_t{-2}}, "Aim(-2.000000)"},
        {"Aim", Arg{0.5f}, "Aim(0.500000)"},
        {"Arm", Arg{false}, "Arm(false)"},
        {"Say", Arg{std::string("hello")}, "Say(hello)"},
        {"Fire", Arg{std::int32_t{1}}, ""},
        {"Aim", Arg{}, ""},
        {"Aim", Arg{true}, ""},
        {"Take", Arg{std::string("3")}, ""},
        {"Say", Arg{std::int32_t{3}}, ""},
        {"Arm", Arg{std::int32_t{1}}, ""},
        {"Explode", Arg{}, ""},
    };
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " with " + describe(c.arg));
        // One probe serves all the cases, and ElementsAre demands exactly one recorded call.
        probe.calls.clear();
        const OperationInfo* op = info.operation(c.op, kind_of(c.arg));
        if (!*c.call) {
            EXPECT_EQ(op, nullptr);
            continue;
        }
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->class_name, "LoaderProbe");
        // The lookup saw only the argument's kind; the argument is passed on unwidened, so the int
        // becomes a float during this call.
        engine->call(probe, *op, c.arg);
        EXPECT_THAT(probe.calls, ElementsAre(c.call));
    }
    EXPECT_TRUE(info.has_operation("Take"));
    EXPECT_FALSE(info.has_operation("take_count")) << "operations go by their registered name";
}

TEST(Reflection, TheRegistryFindsClassesByNameAndTypeAndRefusesASecond) {
    const ClassInfo& info = probe_info();
    TypeRegistry& types = TypeRegistry::global();
    EXPECT_EQ(types.find<LoaderProbe>(), &info);
    EXPECT_EQ(info.kind, ClassInfo::Kind::Component);
    EXPECT_EQ(types.find("LoaderProbeWave")->kind, ClassInfo::Kind::Record);
    EXPECT_EQ(types.find("loaderprobe"), nullptr) << "names are exact";
    ASSERT_TRUE(info.create);
    EXPECT_NE(dynamic_cast<LoaderProbe*>(info.create().get()), nullptr);

    const std::size_t classes = types.classes().size();
    // The name is taken, so registering another class under it must throw before changing
    // anything: the count and the address of the first description stay the same.
    EXPECT_THROW(types.component<LoaderPartner>("LoaderProbe"), std::logic_error);
    EXPECT_EQ(types.classes().size(), classes);
    EXPECT_EQ(types.find("LoaderProbe"), &info) << "the first registration stays";

    const EnumInfo* mood = types.find_enum(std::type_index(typeid(LoaderProbeMood)));
    ASSERT_NE(mood, nullptr);
    EXPECT_EQ(mood->value("Alert"), 5);
    // An unknown name gives no value rather than a number that could pass for a real one.
    EXPECT_EQ(mood->value("alert"), std::nullopt);
}

}  // namespace
}  // namespace vandor::testing
