/*
 * Checks what a loadout with missing and out-of-range weapon numbers leads to: validate() returns
 * false and lists the problems, yet the same scene runs with defaults in place of the bad values.
 * Both tests pass bad_guns() to play_loadout(); one then reads the problem list, the other the
 * live weapons, the HUD text and the log. The number a message says is used instead is thus also
 * the number the running weapon must hold.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "weapon_fixture.hpp"

namespace vandor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;

// Two guns of a loadout (which needs five) with numbers left out or below 0: an automatic without
// damage whose magazine is empty and whose spread is negative, and an explosive one with no blast
// radius and no pellets.
std::vector<json> bad_guns() {
    // Erasing a key after gun() has built the object leaves the field absent, which is reported as
    // missing and not as out of range.
    json rifle = gun("Rifle", {{"magazine", 0}, {"spread", -2}, {"automatic", true}});
    rifle.erase("damage");
    json launcher = gun("Launcher", {{"explosive", true}, {"pellets", 0}, {"reload_time", -1}});
    launcher.erase("weapon_name");
    return {rifle, launcher};
}

class WeaponValuesTest : public WeaponTest {};

TEST_F(WeaponValuesTest, TheCheckNamesAMissingOrNegativeNumberWithItsField) {
    play_loadout(bad_guns());
    std::vector<std::string> problems;
    EXPECT_FALSE(engine->scenes().validate(0, problems));
    const std::string rifle = "Vandor_Scene.json: object \"Loadout/W0\", component Weapon, field ";
    const std::string launcher =
        "Vandor_Scene.json: object \"Loadout/W1\", component Weapon, field ";
    // ElementsAre fixes the count and the order: the switcher first, then W0, then W1. EndsWith
    // leaves open whatever stands before the scene's file name.
    EXPECT_THAT(
        problems,
        ElementsAre(
            EndsWith("object \"Loadout\", component WeaponSwitcher, field weapons: has 2 entries; "
                     "it needs 5, one per weapon"),
            EndsWith(rifle + "damage: missing; 20 is used instead"),
            EndsWith(rifle + "spread: must not be negative, found -2; 1 is used instead"),
            EndsWith(rifle + "magazine: must be above 0, found 0; 12 is used instead"),
            EndsWith(launcher + "weapon_name: missing; the HUD shows no name"),
            EndsWith(launcher + "reload_time: must not be negative, found -1; 1.5 is used instead"),
            EndsWith(launcher + "pellets: must be above 0, found 0; 1 is used instead"),
            EndsWith(launcher + "blast_radius: missing; 4 is used instead")));
}

TEST_F(WeaponValuesTest, TheLevelStillPlaysWithTheDefaultsInPlace) {
    play_loadout(bad_guns());
    frames(1);
    EXPECT_EQ(weapon(0).damage, 20.0f);
    EXPECT_EQ(weapon(0).magazine, 12);
    EXPECT_EQ(weapon(0).fire_interval, 0.5f) << "good values stay";
    EXPECT_EQ(hud("Ammo"), "12 / 12");
    // One round leaves the magazine, so firing counts down from the default 12 and not from the
    // scene's 0.
    frame_with_trigger(true, true);
    EXPECT_EQ(hud("Ammo"), "11 / 12");
    EXPECT_EQ(weapon(1).blast_radius, 4.0f);
    const auto lines = memory->lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.ends_with(
            "object \"Loadout/W0\", component Weapon, field magazine: must be "
            "above 0, found 0; 12 is used instead");
    }));
}

}  // namespace
}  // namespace vandor::testing
