#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../platform/ui_scene_fixture.hpp"
#include "autoplay/finger.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records the argument of each call that reached it.
class TapProbe : public Component {
  public:
    std::vector<int> hits;
    void hit(int which) { hits.push_back(which); }
};

// Level buttons 1..4 calling TapProbe.Hit with their number: 2 cannot be tapped, 3 sits under an
// inactive panel, and 4 appears twice, the copy drawn later being the one on top.
constexpr const char* kScene = R"({"objects": [
    {"name": "Probe", "components": [{"type": "TapProbe"}]},
    {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "One", "rect": {}, "button": {"on_click": [
            {"target": "Probe", "component": "TapProbe", "op": "Hit", "arg": 1}]}},
        {"name": "Two", "rect": {}, "button": {"interactable": false, "on_click": [
            {"target": "Probe", "component": "TapProbe", "op": "Hit", "arg": 2}]}},
        {"name": "Closed", "active": false, "rect": {}, "children": [
            {"name": "Three", "rect": {}, "button": {"on_click": [
                {"target": "Probe", "component": "TapProbe", "op": "Hit", "arg": 3}]}}]},
        {"name": "Four", "rect": {}, "button": {"on_click": [
            {"target": "Probe", "component": "TapProbe", "op": "Hit", "arg": 4}]}},
        {"name": "FourOnTop", "rect": {}, "button": {"on_click": [
            {"target": "Probe", "component": "TapProbe", "op": "Hit", "arg": 4}]}}]}]})";

class FingerTest : public UiSceneTest {
  protected:
    FingerTest() {
        static const bool once = [] {
            TypeRegistry::global().component<TapProbe>("TapProbe").op("Hit", &TapProbe::hit);
            return true;
        }();
        (void)once;
        launch_scene(kScene);
    }
    std::vector<int>& hits() { return object("Probe").get_component<TapProbe>()->hits; }
};

// A player finds a button by what it does and can only touch one that shows and responds.
TEST_F(FingerTest, FindsTheButtonOnScreenThatCallsTheOperation) {
    Finger finger(*engine);
    EXPECT_EQ(finger.find("TapProbe", "Hit", Arg{1}), &object("UI/One"));
    EXPECT_EQ(finger.find("TapProbe", "Hit", Arg{2}), nullptr);
    EXPECT_EQ(finger.find("TapProbe", "Hit", Arg{2}, /*tappable=*/false), &object("UI/Two"));
    EXPECT_EQ(finger.find("TapProbe", "Hit", Arg{3}), nullptr);
    EXPECT_EQ(finger.find("TapProbe", "Hit", Arg{4}), &object("UI/FourOnTop"));
    EXPECT_EQ(finger.find("TapProbe", "Miss"), nullptr);
    EXPECT_EQ(finger.find("Other", "Hit", Arg{1}), nullptr);
    object("UI/Closed").set_active(true);
    EXPECT_EQ(finger.find("TapProbe", "Hit", Arg{3}), &object("UI/Closed/Three"));
}

TEST_F(FingerTest, TapsRunTheButtonsCallsAndOnlyTheirs) {
    Finger finger(*engine);
    EXPECT_TRUE(finger.tap("TapProbe", "Hit", Arg{1}));
    EXPECT_FALSE(finger.tap("TapProbe", "Hit", Arg{2}));
    EXPECT_FALSE(finger.tap("TapProbe", "Hit", Arg{3}));
    EXPECT_FALSE(finger.tap(nullptr));
    EXPECT_THAT(hits(), ElementsAre(1));
}

// An interstitial advert takes every touch until it is closed, so the bot closes it first.
TEST_F(FingerTest, AnInterstitialOverTheGameIsClosedBeforeTheTap) {
    bool closed = false;
    engine->adverts().show_interstitial("test", [&] { closed = true; });
    Finger finger(*engine);
    EXPECT_TRUE(finger.tap("TapProbe", "Hit", Arg{1}));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(engine->adverts().interstitial_shown());
    EXPECT_THAT(hits(), ElementsAre(1));
    EXPECT_FALSE(finger.close_advert());
}

}  // namespace
}  // namespace vandor::testing
