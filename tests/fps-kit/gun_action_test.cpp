#include <gtest/gtest.h>

#include <vector>

#include "fps-kit/gun_action.hpp"

namespace vandor::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;

GunTiming timing(float interval, int magazine, float reload, bool automatic) {
    GunTiming t;
    t.fire_interval = interval;
    t.magazine = magazine;
    t.reload_time = reload;
    t.automatic = automatic;
    return t;
}

// Frames of 1/60 s from game time 10 s on with the trigger held throughout (pressed in the
// first frame): the times of the shots.
std::vector<double> hold(GunAction& gun, double seconds) {
    std::vector<double> shots;
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 1; i <= frames; ++i) {
        const double now = 10.0 + i * kFrame;
        if (gun.trigger(now, kFrame, true, i == 1) == GunAction::Outcome::Fired)
            shots.push_back(now);
    }
    return shots;
}

TEST(GunActionTest, AHeldAutomaticFiresAtItsRateASemiAutomaticOncePerPull) {
    GunAction rifle(timing(1.0f / 9.0f, 100, 2.0f, true));
    const auto rifle_shots = hold(rifle, 2.0);
    // Nine a second, frames of 1/60 s or not: 18 in two seconds, first in the first frame.
    EXPECT_EQ(rifle_shots.size(), 18u);
    EXPECT_EQ(rifle_shots.front(), 10.0 + kFrame);

    GunAction pistol(timing(1.0f / 3.0f, 12, 1.2f, false));
    EXPECT_EQ(hold(pistol, 2.0).size(), 1u);
}

TEST(GunActionTest, PullsFasterThanItsIntervalAreRefusedAndIdleStoresNone) {
    GunAction pistol(timing(0.5f, 12, 1.2f, false));
    using O = GunAction::Outcome;
    EXPECT_EQ(pistol.trigger(1.0, kFrame, true, true), O::Fired);
    EXPECT_EQ(pistol.trigger(1.49, kFrame, true, true), O::None);  // just before the interval
    EXPECT_EQ(pistol.trigger(1.5, kFrame, true, true), O::Fired);  // at it
    EXPECT_EQ(pistol.rounds(), 10);

    // Five idle seconds: an automatic then fires once, and again only an interval later.
    GunAction rifle(timing(0.125f, 30, 2.0f, true));
    EXPECT_EQ(rifle.trigger(1.0, kFrame, true, true), O::Fired);
    EXPECT_EQ(rifle.trigger(6.0, kFrame, true, false), O::Fired);
    EXPECT_EQ(rifle.trigger(6.0 + kFrame, kFrame, true, false), O::None);
    EXPECT_EQ(rifle.trigger(6.125, kFrame, true, false), O::Fired);
}

TEST(GunActionTest, AnEmptyMagazineClicksAndAReloadRefillsItAfterItsTime) {
    using O = GunAction::Outcome;
    GunAction gun(timing(0.1f, 2, 1.5f, true));
    EXPECT_EQ(hold(gun, 1.0).size(), 2u);
    EXPECT_EQ(gun.rounds(), 0);
    // Still held on an empty magazine: silence; a new pull: the click.
    EXPECT_EQ(gun.trigger(20.0, kFrame, true, false), O::None);
    EXPECT_EQ(gun.trigger(20.0, kFrame, true, true), O::Empty);

    EXPECT_FALSE(gun.reload_share(20.0));
    EXPECT_TRUE(gun.start_reload(20.0));
    EXPECT_FALSE(gun.start_reload(20.5));  // one at a time
    EXPECT_NEAR(gun.reload_share(20.0).value_or(-1), 0.0f, 1e-6f);
    EXPECT_NEAR(gun.reload_share(20.75).value_or(-1), 0.5f, 1e-6f);
    EXPECT_EQ(gun.trigger(20.5, kFrame, true, true), O::None);  // no shot while reloading
    EXPECT_FALSE(gun.finish_reload(21.49));
    EXPECT_EQ(gun.rounds(), 0);
    EXPECT_NEAR(gun.reload_share(21.5).value_or(-1), 1.0f, 1e-6f);
    EXPECT_TRUE(gun.finish_reload(21.5));
    EXPECT_EQ(gun.rounds(), 2);
    EXPECT_FALSE(gun.reloading());
    EXPECT_FALSE(gun.reload_share(21.5));
    EXPECT_FALSE(gun.start_reload(22.0));  // full

    EXPECT_EQ(gun.trigger(22.0, kFrame, true, true), O::Fired);
    EXPECT_TRUE(gun.start_reload(22.0));
    gun.cancel_reload();  // put away mid-reload: nothing refilled
    EXPECT_FALSE(gun.finish_reload(30.0));
    EXPECT_EQ(gun.rounds(), 1);
}

// An enemy's gun: held, it fires at its interval for as long as it is held, and nothing makes
// it reload.
TEST(GunActionTest, ABottomlessGunNeverRunsDryNorReloads) {
    GunAction gun(timing(0.5f, GunTiming::kBottomless, 1.5f, true));
    EXPECT_EQ(hold(gun, 30.0).size(), 60u);
    EXPECT_FALSE(gun.start_reload(50.0));
    EXPECT_FALSE(gun.reloading());
    EXPECT_EQ(gun.trigger(50.0, kFrame, true, true), GunAction::Outcome::Fired);
}

}  // namespace
}  // namespace vandor::testing
