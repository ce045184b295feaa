/*
 * Feeds scripted presses, moves and lifts to a TouchScreen and compares what its listeners are
 * told with what should reach them. A recording listener turns each event into a short string, so
 * one comparison covers content and order. Further tests cover the touch record behind a finger
 * id, a listener that leaves in the middle of a notification, and a Device that counts fingers and
 * the mouse button together. Listeners are registered before the first press, since they hear only
 * what happens afterwards.
 */
#include "platform/touch_screen.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/device.hpp"
#include "platform/log.hpp"

namespace vandor {
namespace {

// Writes what it hears as "down 1 0.5,0.5" / "move 1 0.6,0.5" / "up 1".
class Recorder : public FingerListener {
  public:
    std::vector<std::string> heard;

    void finger_down(const TouchPoint& f) override { heard.push_back("down " + describe(f)); }
    // The second argument is dropped, so these tests do not pin what it carries.
    void finger_moved(const TouchPoint& f, Vec2) override {
        heard.push_back("move " + describe(f));
    }
    void finger_up(const TouchPoint& f) override { heard.push_back("up " + std::to_string(f.id)); }

  private:
    static std::string describe(const TouchPoint& f) {
        // Default stream formatting keeps six significant digits, so 0.2f prints as "0.2" and 1.0f
        // as "1". The expected strings rely on that.
        std::ostringstream out;
        out << f.id << ' ' << f.position.x << ',' << f.position.y;
        return out.str();
    }
};

// The fields a step does not use are still filled in: 'u' ignores the place, and 'a' ignores both
// the id and the place.
struct Step {
    char what;  // 'd' down, 'm' move, 'u' up, 'a' all up
    int id;
    Vec2 at;
};

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

TEST(TouchScreen, TakesWhatThePlatformGivesWithoutAStuckFinger) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> heard;
        // Fingers still held after the last step. A stuck finger could leave the heard events
        // looking right, so it is counted separately.
        std::size_t left_down;
    };
    const std::vector<Case> cases{
        {"down, move, up",
         {{'d', 1, {0.2f, 0.5f}}, {'m', 1, {0.3f, 0.5f}}, {'u', 1, {}}},
         {"down 1 0.2,0.5", "move 1 0.3,0.5", "up 1"},
         0},
        {"an id reused without an up lifts the old touch first",
         {{'d', 4, {0.2f, 0.5f}}, {'d', 4, {0.8f, 0.5f}}},
         {"down 4 0.2,0.5", "up 4", "down 4 0.8,0.5"},
         1},
        {"an up without a down is ignored", {{'u', 7, {}}}, {}, 0},
        {"a move without a down is ignored", {{'m', 7, {0.5f, 0.5f}}}, {}, 0},
        {"positions beyond the window are clamped to its edge",
         {{'d', 1, {-0.5f, 2.0f}}, {'m', 1, {1.5f, -3.0f}}},
         {"down 1 0,1", "move 1 1,0"},
         1},
        {"a position that is not a number is ignored",
         {{'d', 1, {kNan, 0.5f}}, {'d', 2, {0.5f, 0.5f}}, {'m', 2, {0.5f, kNan}}},
         {"down 2 0.5,0.5"},
         1},
        {"a move to where the finger is says nothing",
         {{'d', 1, {0.5f, 0.5f}}, {'m', 1, {0.5f, 0.5f}}},
         {"down 1 0.5,0.5"},
         1},
        {"all up lifts every finger",
         {{'d', 1, {0.1f, 0.1f}}, {'d', 2, {0.9f, 0.9f}}, {'a', 0, {}}, {'u', 1, {}}},
         {"down 1 0.1,0.1", "down 2 0.9,0.9", "up 1", "up 2"},
         0},
    };
    for (const Case& c : cases) {
        // Each case gets its own screen, because a finger left down by one case would change how
        // the next one's presses are heard.
        TouchScreen screen;
        Recorder recorder;
        screen.add_listener(recorder);
        for (const Step& step : c.steps) {
            if (step.what == 'd') screen.press(step.id, step.at);
            if (step.what == 'm') screen.move(step.id, step.at);
            if (step.what == 'u') screen.lift(step.id);
            // The last case lifts finger 1 again after this; that finger is already gone, so "up
            // 1" is expected once.
            if (step.what == 'a') screen.lift_all();
        }
        EXPECT_EQ(recorder.heard, c.heard) << c.name;
        EXPECT_EQ(screen.fingers().size(), c.left_down) << c.name;
    }
}

TEST(TouchScreen, AReusedIdIsANewTouchFromItsNewPlace) {
    TouchScreen screen;
    screen.press(3, {0.1f, 0.1f});
    // The serial is copied out now, because the second press replaces the touch that find() points
    // to.
    const std::uint64_t first = screen.find(3)->serial;
    screen.press(3, {0.7f, 0.6f});
    // A fatal check, since the lines below dereference the result.
    ASSERT_NE(screen.find(3), nullptr);
    EXPECT_NE(screen.find(3)->serial, first);
    EXPECT_EQ(screen.find(3)->start, Vec2(0.7f, 0.6f));
}

// A listener that goes away when it hears a finger come down, as a control hidden by its own
// button does.
class LeavesOnDown : public FingerListener {
  public:
    explicit LeavesOnDown(TouchScreen& screen) : screen_(screen) {}
    int downs = 0;
    void finger_down(const TouchPoint&) override {
        ++downs;
        // The screen is in the middle of telling its listeners here, so its list changes under the
        // loop that walks it.
        screen_.remove_listener(*this);
    }
    void finger_moved(const TouchPoint&, Vec2) override {}
    void finger_up(const TouchPoint&) override {}

  private:
    TouchScreen& screen_;
};

TEST(TouchScreen, AListenerRemovedWhileTellingHearsNoMore) {
    TouchScreen screen;
    LeavesOnDown leaving(screen);
    Recorder staying;
    // The leaving listener is added ahead of the staying one, so a loop that loses its place on
    // removal could skip the one that stays.
    screen.add_listener(leaving);
    screen.add_listener(staying);
    screen.press(1, {0.5f, 0.5f});
    screen.press(2, {0.5f, 0.5f});
    EXPECT_EQ(leaving.downs, 1);
    // One entry for each press, including the press during which the other listener left.
    EXPECT_EQ(staying.heard.size(), 2u);
}

TEST(TouchScreen, FingersAndTheMouseButtonAreTheDevicesTouches) {
    Log log;
    Device device(log);
    device.touch_screen().press(1, {0.2f, 0.2f});
    device.touch_screen().press(2, {0.8f, 0.2f});
    // The mouse count is kept apart from the fingers: 2 fingers + 1 button is 3, and after one
    // lift and a count of 0 a single finger remains.
    device.set_touch_count(1);
    EXPECT_EQ(device.touch_count(), 3);
    device.touch_screen().lift(1);
    device.set_touch_count(0);
    EXPECT_EQ(device.touch_count(), 1);
}

}  // namespace
}  // namespace vandor
