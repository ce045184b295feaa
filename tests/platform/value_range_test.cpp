/*
 * Loads scenes with numbers in and out of their registered ranges and checks three results for
 * each: the problems listed, the lines logged, and the value the component ends up with. The same
 * scene text goes first through the check and then through a real launch, so both have to agree on
 * what is wrong and what is used instead. A last test calls the range function directly with
 * values that JSON text cannot write, such as NaN and the infinities.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "loader_fixture.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor::testing {
namespace {

// Fields held to the ranges they play in, as the game's components register them.
class RangedProbe : public Component {
  public:
    // The defaults lie inside the ranges registered below, so a field that a case leaves out adds
    // no problem of its own.
    std::int32_t pellets = 1;
    float speed = 2.0f;
    std::vector<std::int32_t> waves;
    Vec3 anchor{0.0f};
};

// One range serves a whole field: a list is held entry by entry and a vector coordinate by
// coordinate. Both ends belong to the range.
void register_ranged_probe() {
    TypeRegistry::global()
        .component<RangedProbe>("RangedProbe")
        .field("pellets", &RangedProbe::pellets, {1, 32})
        .field("speed", &RangedProbe::speed, {0, 20})
        .field("waves", &RangedProbe::waves, {0, 50})
        .field("anchor", &RangedProbe::anchor, {-10, 10});
}

class ValueRangeTest : public LoaderTest {
  protected:
    // The type has to be registered before a test loads a scene that names it.
    ValueRangeTest() { register_ranged_probe(); }

    // The fields are pasted into the JSON as they stand, so a case must pass valid members
    // separated by commas. The default position is within the limits, so a case about fields lists
    // nothing else.
    static std::string scene(const std::string& fields, const std::string& position = "[0, 0, 0]") {
        return R"({"objects": [{"name": "Gun", "transform": {"position": )" + position +
               R"(}, "components": [{"type": "RangedProbe", )" + fields + "}]}]}";
    }
};

// A value outside its range loads: the check lists it, and the game logs it and plays with the
// nearest value that plays.
TEST_F(ValueRangeTest, AValueOutsideItsRangeIsListedLoggedAndHeldToIt) {
    // The shared start of a message about a component field. Transform messages name no component,
    // so the last case spells its own out.
    const std::string at = std::string(kFile) + ": object \"Gun\", component RangedProbe, field ";
    struct Case {
        const char* name;
        std::string fields;
        std::string position;
        std::vector<std::string> problems;
        // Run after the launch with the loaded component and its object, so each case can look at
        // whichever field it is about.
        std::function<void(const RangedProbe&, const GameObject&)> held;
    };
    const std::vector<Case> cases{
        {"in range",
         R"("pellets": 32, "speed": 0, "waves": [0, 50])",
         "[1, 2, 3]",
         {},
         [](const RangedProbe& p, const GameObject&) {
             // 32 is the top of its range, and the waves 0 and 50 are the two ends of theirs; none
             // of them may be reported or changed.
             EXPECT_EQ(p.pellets, 32);
             EXPECT_EQ(p.waves, (std::vector<std::int32_t>{0, 50}));
         }},
        {"a count too large",
         R"("pellets": 100000)",
         "[0, 0, 0]",
         {at + "pellets: is 100000; it plays from 1 to 32, so 32 is used"},
         [](const RangedProbe& p, const GameObject&) { EXPECT_EQ(p.pellets, 32); }},
        {"a count of 0",
         R"("pellets": 0)",
         "[0, 0, 0]",
         {at + "pellets: is 0; it plays from 1 to 32, so 1 is used"},
         [](const RangedProbe& p, const GameObject&) { EXPECT_EQ(p.pellets, 1); }},
        {"a negative speed",
         R"("speed": -3.5)",
         "[0, 0, 0]",
         {at + "speed: is -3.5; it plays from 0 to 20, so 0 is used"},
         [](const RangedProbe& p, const GameObject&) { EXPECT_EQ(p.speed, 0.0f); }},
        {"the largest float",
         R"("speed": 3.4e38)",
         "[0, 0, 0]",
         {at + "speed: is 3.4e+38; it plays from 0 to 20, so 20 is used"},
         [](const RangedProbe& p, const GameObject&) { EXPECT_EQ(p.speed, 20.0f); }},
        {"one entry of a list",
         R"("waves": [3, 2147483647, -1])",
         "[0, 0, 0]",
         {at + "waves[1]: is 2147483647; it plays from 0 to 50, so 50 is used",
          at + "waves[2]: is -1; it plays from 0 to 50, so 0 is used"},
         [](const RangedProbe& p, const GameObject&) {
             // The good entry keeps its value and place, and each bad one is held and reported
             // under its own index.
             EXPECT_EQ(p.waves, (std::vector<std::int32_t>{3, 50, 0}));
         }},
        {"one coordinate of a point",
         R"("anchor": [0, -11, 2])",
         "[0, 0, 0]",
         {at + "anchor.y: is -11; it plays from -10 to 10, so -10 is used"},
         [](const RangedProbe& p, const GameObject&) {
             // Only y is out of range; x and z pass through unchanged.
             EXPECT_EQ(p.anchor, Vec3(0.0f, -10.0f, 2.0f));
         }},
        {"a place far beyond any level",
         R"("pellets": 1)",
         "[1e30, 0, -2e5]",
         {std::string(kFile) + ": object \"Gun\", field transform.position.x: is 1e+30; it plays "
                               "from -100000 to 100000, so 100000 is used",
          std::string(kFile) + ": object \"Gun\", field transform.position.z: is -200000; it "
                               "plays from -100000 to 100000, so -100000 is used"},
         [](const RangedProbe&, const GameObject& o) {
             // These limits apply to the transform's position and do not come from the probe's
             // registration. Values print in shortest form, so -2e5 is reported as -200000 but
             // 1e30 as 1e+30.
             EXPECT_EQ(o.transform().local_position(), Vec3(100000.0f, 0.0f, -100000.0f));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = scene(c.fields, c.position);
        // Compared as a whole list, so an extra problem or a different order fails too, and the
        // in-range case must list nothing.
        EXPECT_EQ(problems(text), c.problems);

        // The cases share one log, and without clearing it a line from an earlier case could
        // satisfy the search below.
        memory->clear();
        launch({{"Level", text}});
        // The file name is cut from the front of each problem and the rest is searched for within
        // a line, so the log may name the source in its own way. Extra lines do not fail the test.
        for (const std::string& problem : c.problems)
            EXPECT_THAT(memory->lines(), ::testing::Contains(::testing::HasSubstr(
                                             problem.substr(std::string(kFile).size()))));
        c.held(component<RangedProbe>("Gun"), *engine->find_path("Gun"));
    }
}

TEST(ValueRange, NotANumberAndInfinitiesAreHeldLikeAnyOtherValueOutside) {
    // NaN answers false to both "below the minimum" and "above the maximum", so it needs handling
    // of its own. It goes to the low end, here -1.
    const ValueRange range{-1, 4};
    struct Case {
        float value;
        float held;
    };
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), -1.0f},
        {std::numeric_limits<float>::infinity(), 4.0f},
        {-std::numeric_limits<float>::infinity(), -1.0f},
        {4.0f, 4.0f},
    };
    for (const Case& c : cases) {
        // hold_in_range() changes its argument in place, so it gets a copy and the original stays
        // available for the checks.
        float value = c.value;
        std::vector<HeldValue> held;
        hold_in_range(value, range, held);
        EXPECT_EQ(value, c.held) << c.value;
        // A value is recorded only when it was replaced. NaN equals nothing, so its row expects
        // one record, while 4 sits on the upper end and expects none.
        EXPECT_EQ(held.size(), c.value == c.held ? 0u : 1u) << c.value;
    }
}

}  // namespace
}  // namespace vandor::testing
