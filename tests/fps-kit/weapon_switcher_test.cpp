/*
 * Drives a five-gun loadout through input, frames and direct Equip calls, then reads the result
 * from the drawn gun, its rounds, its sounds and the HUD texts. The tests cover the choice at the
 * start, switching among owned guns, firing and reloading, the noise that enemies hear, and hiding
 * the aiming HUD under another camera. The weapon switcher settles its first gun in the first
 * frame, so the tests run one frame after loading before they act.
 */
#include "fps-kit/weapon_switcher.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "fps-kit/enemy_controller.hpp"
#include "fps-kit/hit_marker.hpp"
#include "fps-kit/selected_weapon.hpp"
#include "platform/audio.hpp"
#include "weapon_fixture.hpp"

namespace vandor::testing {
namespace {

class WeaponSwitcherTest : public WeaponTest {
  protected:
    // Looks for the clip by name among the voices of the gun's own AudioSource, so a sound from
    // another gun does not count. Voices without a clip are passed over.
    bool played(int weapon, const char* clip) {
        const auto& voices =
            at("Loadout/W" + std::to_string(weapon)).get_component<AudioSource>()->voices();
        return std::any_of(voices.begin(), voices.end(),
                           [&](const Voice& v) { return v.clip && v.clip->name == clip; });
    }
    // Lists the guns whose objects are active, so a test can show that exactly one is out. It
    // looks up W0 to W4 and therefore needs the full loadout.
    std::vector<int> drawn_objects() {
        std::vector<int> shown;
        for (int i = 0; i < 5; ++i)
            if (at("Loadout/W" + std::to_string(i)).active_self()) shown.push_back(i);
        return shown;
    }
};

TEST_F(WeaponSwitcherTest, AtStartItDrawsTheShopsChoiceWhenTheIndexMatches) {
    const struct {
        const char* name;
        std::optional<int> stored;
        int number;  // the process-wide selected-weapon number
        int drawn;
    } cases[] = {
        {"chosen in the shop", 3, 3, 3},       {"the shop was left without choosing", 3, 0, 0},
        {"stored and number differ", 2, 3, 0}, {"nothing stored", std::nullopt, 0, 0},
        {"no such weapon", 9, 9, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store and engine per case, so nothing saved by one case reaches the next. The
        // store comes first because the engine is built on it.
        prefs = Prefs::in_memory();
        engine = std::make_unique<Engine>(log, *prefs, device);
        if (c.stored) {
            prefs->set_int("SelectedWeapon", *c.stored);
            prefs->set_int("UnlockedWeapon", *c.stored);
        }
        // A leftover from an earlier scene, set so that the reset to 0 on loading can be seen.
        weapon_switcher::selected_weapon = 4;
        play_loadout();
        EXPECT_EQ(weapon_switcher::selected_weapon, 0) << "every start begins from 0";
        // Set after loading, which would wipe it, and before the first frame, which compares it
        // with the stored choice. Stored 3 with number 3 draws gun 3, while stored 3 with number 0
        // draws the pistol.
        weapon_switcher::selected_weapon = c.number;
        frames(1);
        EXPECT_EQ(hands().equipped(), c.drawn);
        EXPECT_EQ(drawn_objects(), std::vector<int>{c.drawn});
        // The log carries the stored number even when that gun is not drawn, and 0 when nothing is
        // stored.
        EXPECT_TRUE(logged("UnlockedWeapon" + std::to_string(c.stored.value_or(0))));
    }
    EXPECT_EQ(hud("Weapon"), "Pistol");
    EXPECT_EQ(hud("Ammo"), "12 / 12");
}

TEST_F(WeaponSwitcherTest, ThePlayerSwitchesAmongOwnedWeaponsOnly) {
    // An amount stored under a gun's number keeps it from being drawn. The pistol, rifle and
    // sniper have no entry here and can all be equipped.
    prefs->set_int("Weapons2", 2500);  // the shotgun and the launcher are still for sale
    prefs->set_int("Weapons4", 8000);
    play_loadout();
    frames(1);
    ASSERT_EQ(hands().equipped(), 0);
    const auto slot = [&](int i) { frame_with([&](Input& in) { in.weapon_pressed = i; }); };
    const auto wheel = [&](int step) { frame_with([&](Input& in) { in.weapon_scroll = step; }); };

    slot(2);
    EXPECT_EQ(hands().equipped(), 0) << "not owned";
    slot(3);
    EXPECT_EQ(hands().equipped(), 3);
    EXPECT_EQ(hud("Weapon"), "Sniper");
    EXPECT_EQ(drawn_objects(), std::vector<int>{3});
    // The wheel steps over guns that are not owned and wraps at both ends: from 3 up it skips 4
    // and reaches 0, from 0 down it skips 4 and reaches 3, and from 3 down it skips 2 and reaches
    // 1.
    wheel(1);
    EXPECT_EQ(hands().equipped(), 0) << "past the launcher, round to the pistol";
    wheel(-1);
    EXPECT_EQ(hands().equipped(), 3);
    wheel(-1);
    EXPECT_EQ(hands().equipped(), 1) << "past the shotgun";

    // The weapon panel's entries, which work behind a dialog too.
    engine->clock().set_time_scale(0.1f);
    slot(0);
    EXPECT_EQ(hands().equipped(), 1) << "the keys only while the player is in control";
    // Equip works without the player being in control, but it still refuses a gun that is not
    // owned.
    hands().Equip(4);
    EXPECT_EQ(hands().equipped(), 1);
    hands().Equip(0);
    EXPECT_EQ(hands().equipped(), 0);
    // The loadout ends at 4. A number beyond it leaves the drawn gun as it was and logs an error.
    hands().Equip(7);
    EXPECT_EQ(hands().equipped(), 0);
    EXPECT_TRUE(
        logged("Vandor_Scene: object \"Loadout\", component WeaponSwitcher, field "
               "weapons: there is no weapon 7 to draw"));
}

TEST_F(WeaponSwitcherTest, TheTriggerFiresTheDrawnGunAndTheHudCountsRounds) {
    play_loadout();
    frames(1);
    frame_with_trigger(true, true);
    EXPECT_TRUE(played(0, "gunshot_pistol"));
    // A further second with the trigger held but not pressed anew. That is twice the pistol's fire
    // interval of 0.5 s, so a gun that repeated would have fired again.
    for (int i = 0; i < 60; ++i) frame_with_trigger(true, false);
    EXPECT_EQ(weapon(0).rounds(), 11) << "a semi-automatic fires once per pull";
    EXPECT_EQ(hud("Ammo"), "11 / 12");

    hands().Equip(1);
    // Shots fall at 0, 0.125 and so on up to 0.875 s, which makes eight, and 30 - 8 = 22. The
    // ninth would be due just after the last held frame.
    hold_trigger(1.0);
    EXPECT_EQ(weapon(1).rounds(), 22) << "eight a second while held";
    EXPECT_EQ(hud("Ammo"), "22 / 30");

    frame_with([](Input& in) { in.reload_pressed = true; });
    EXPECT_EQ(hud("Ammo"), "Reloading");
    EXPECT_TRUE(played(1, "reload"));
    hold_trigger(0.5);
    EXPECT_EQ(weapon(1).rounds(), 22) << "no shots while reloading";
    // With the half second of held trigger above, this fills the rifle's reload time of 1.5 s.
    run_game_seconds(1.0);
    EXPECT_EQ(hud("Ammo"), "30 / 30");

    engine->clock().set_time_scale(0.1f);  // a dialog
    hold_trigger(0.5);
    EXPECT_EQ(weapon(1).rounds(), 30) << "no shots behind a dialog";
}

TEST_F(WeaponSwitcherTest, AnEmptyPullClicksAndReloadsASwitchDropsTheReload) {
    play_loadout();
    frames(1);
    hands().Equip(4);
    frame_with_trigger(true, true);
    EXPECT_EQ(hud("Ammo"), "0 / 1");
    // The launcher holds a single round, so the second pull finds it empty. It comes one frame
    // after the shot, well inside the fire interval, and must still click and start the reload.
    frame_with_trigger(true, true);
    EXPECT_TRUE(played(4, "dry_fire"));
    EXPECT_EQ(hud("Ammo"), "Reloading");

    hands().Equip(0);
    // No frame runs between the two switches, so putting the gun away for no time at all is enough
    // to lose the reload.
    hands().Equip(4);
    // Longer than the 1.5 s reload, so one that had survived the switch would have filled the
    // magazine by now.
    run_game_seconds(2.0);
    EXPECT_EQ(hud("Ammo"), "0 / 1") << "the reload was lost when the launcher was put away";
}

TEST_F(WeaponSwitcherTest, EveryShotIsHeardByEnemiesWithinTheGunsNoiseRadius) {
    // The pistol's fields set no noise radius, so the default applies. It has to lie between the
    // two enemies, 30 and 60 units away.
    const json enemies = {{{"name", "Near"},
                           {"transform", {{"position", {0, 0, 30}}}},
                           {"components", {{{"type", "EnemyController"}}}}},
                          {{"name", "Far"},
                           {"transform", {{"position", {0, 0, 60}}}},
                           {"components", {{{"type", "EnemyController"}}}}}};
    play_loadout(shop_guns(), enemies);
    frames(1);
    frame_with_trigger(true, true);
    const auto& heard = component<EnemyController>("Near").heard();
    ASSERT_TRUE(heard.has_value());
    // The enemy stands at height 0 but remembers the noise at 1.7, the height of the player's eye.
    EXPECT_NEAR(heard->y, 1.7f, 1e-4f);
    EXPECT_FALSE(component<EnemyController>("Far").heard().has_value());
}

// While another camera draws the picture (here a kill camera of higher depth) the gun, the
// crosshair and the marks round it hide, and a kill mark shown before does not flash up again
// when the player's eye draws once more.
TEST_F(WeaponSwitcherTest, TheAimHudShowsOnlyThroughThePlayersEye) {
    // The second camera starts inactive, so the player's eye draws first. Its depth of 2 lets it
    // take over once it is switched on.
    const json extra = {{{"name", "Crosshair"}, {"image", {{"color", "#ffffff"}}}},
                        {{"name", "Arcs"}, {"image", {{"color", "#ff0000"}}}},
                        {{"name", "KillCamera"},
                         {"active", false},
                         {"components", {{{"type", "Camera"}, {"depth", 2}}}}}};
    const std::vector<json> models = {json::array({json{{"name", "Model"}}})};
    json pistol = shop_guns()[0];
    pistol["model"] = "Loadout/W0/Model";
    play_loadout({pistol}, extra, models);
    // The fixture's scene does not set these fields, so the test links them itself before the
    // first frame.
    hands().crosshair = &at("Crosshair");
    hands().eye_only = {&at("Hud/HitMarker"), &at("Arcs")};
    frames(1);
    // Asks about the whole hierarchy, so a part also counts as hidden when an object above it is
    // switched off.
    const auto shown = [&](const char* path) { return at(path).active_in_hierarchy(); };
    const char* const aim_hud[] = {"Crosshair", "Hud/HitMarker", "Arcs", "Loadout/W0/Model"};
    for (const char* part : aim_hud) EXPECT_TRUE(shown(part)) << part << " in play";

    // Shown right before the cameras change, so the mark is still fresh when it gets hidden.
    component<HitMarker>("Hud/HitMarker").show(HitMarkForm::Kill);
    at("KillCamera").set_active(true);
    frames(1);
    for (const char* part : aim_hud) EXPECT_FALSE(shown(part)) << part << " under the kill camera";

    at("KillCamera").set_active(false);
    frames(1);
    for (const char* part : aim_hud) EXPECT_TRUE(shown(part)) << part << " when play goes on";
    // Just two frames have passed since the kill, so hiding must end the mark rather than pause
    // it.
    EXPECT_EQ(component<HitMarker>("Hud/HitMarker").strength(), 0.0f) << "the kill mark is over";
}

}  // namespace
}  // namespace vandor::testing
