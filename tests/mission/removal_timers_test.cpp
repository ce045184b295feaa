/*
 * Tests two components that remove their object a fixed delay of game time after it starts, one by
 * switching it off and one by destroying it.
 */
#include "behaviour_fixture.hpp"
#include "mission/disable_object.hpp"
#include "mission/object_destroy.hpp"

namespace vandor::testing {
namespace {

using nlohmann::json;

class RemovalTimerTest : public BehaviourTest {
  protected:
    // Whether the object is still there and active.
    bool present() {
        // Covers both ways of going: the lookup may find nothing, an object already marked
        // destroyed, or one that is inactive.
        GameObject* o = engine->find_path("Flash");
        return o && !o->destroyed() && o->active_in_hierarchy();
    }
};

TEST_F(RemovalTimerTest, TheObjectGoesAfterItsDelayOfGameTime) {
    struct Case {
        const char* component;
        float time_scale;
        double game_seconds;
        bool destroyed;
    };
    const Case cases[] = {
        {"disableObject", 1.0f, disableObject::kDelaySeconds, false},
        {"disableObject", 0.1f, disableObject::kDelaySeconds, false},
        {"objectDestroy", 1.0f, objectDestroy::kDelaySeconds, true},
        {"objectDestroy", 0.1f, objectDestroy::kDelaySeconds, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " at time scale " + std::to_string(c.time_scale));
        play({{"objects", {{{"name", "Flash"}, {"components", {{{"type", c.component}}}}}}}});
        engine->clock().set_time_scale(c.time_scale);
        frames(1);  // started: the call is due c.game_seconds of game time from now
        // Taken after the starting frame, since the delay counts from there. The loop stops one
        // frame short of it. At a scale of 0.1 that takes ten times as many frames, and the
        // epsilon absorbs the rounding they add up.
        const double due = engine->clock().time() + c.game_seconds;
        while (engine->clock().time() + c.time_scale * kFrame < due - kTimeEpsilon) frames(1);
        EXPECT_TRUE(present()) << "just before the delay";
        frames(1);
        EXPECT_FALSE(present()) << "at the delay";
        // An inactive object is still found by its path, so a null here tells destroying from
        // disabling.
        EXPECT_EQ(engine->find_path("Flash") == nullptr, c.destroyed);
    }
}

TEST_F(RemovalTimerTest, NothingHappensWhileTheTimeScaleIsZero) {
    play({{"objects", {{{"name", "Flash"}, {"components", {{{"type", "objectDestroy"}}}}}}}});
    frames(1);
    engine->clock().set_time_scale(0.0f);
    frames(60 * 10);
    EXPECT_TRUE(present());
}

}  // namespace
}  // namespace vandor::testing
