#include <gtest/gtest.h>

#include "platform/control_mapper.hpp"
#include "platform/desktop_settings.hpp"
#include "platform/prefs.hpp"

namespace vandor::testing {
namespace {

class ControlMapperTest : public ::testing::Test {
  protected:
    // A key goes down and comes up, as a tap of it would.
    void tap(Key key) {
        controls.key_down(key, input);
        controls.key_up(key, input);
    }

    std::unique_ptr<Prefs> prefs = Prefs::in_memory();
    ControlMapper controls{*prefs};
    Input input;
};

// Crouch and aim follow the key while it is held, or flip with each press when the player chose
// toggle; the other held controls always follow the key.
TEST_F(ControlMapperTest, CrouchAndAimAreHeldOrToggledAsThePlayerChose) {
    struct Case {
        DesktopSetting mode;
        Key key;
        bool Input::*state;
    };
    const Case cases[] = {{DesktopSetting::CrouchToggle, letter_key('C'), &Input::crouch},
                          {DesktopSetting::AimToggle, Key::MouseRight, &Input::aim}};
    for (const Case& c : cases) {
        SCOPED_TRACE(desktop_setting_info(c.mode).key);
        DesktopSettings(*prefs).set(c.mode, 0);
        controls.key_down(c.key, input);
        EXPECT_TRUE(input.*c.state);
        controls.key_down(c.key, input);  // a second report of the same hold
        EXPECT_TRUE(input.*c.state);
        controls.key_up(c.key, input);
        EXPECT_FALSE(input.*c.state) << "held: let go, it ends";

        DesktopSettings(*prefs).set(c.mode, 1);
        tap(c.key);
        EXPECT_TRUE(input.*c.state) << "toggle: one press turns it on";
        controls.release_all(input);
        EXPECT_TRUE(input.*c.state) << "losing the window's focus keeps a toggled state";
        tap(c.key);
        EXPECT_FALSE(input.*c.state) << "the next press turns it off";
    }
}

TEST_F(ControlMapperTest, KeysWorkTheActionsTheyAreBoundToAndNothingElse) {
    controls.key_down(letter_key('W'), input);
    controls.key_down(letter_key('D'), input);
    controls.key_down(Key::LeftShift, input);
    EXPECT_EQ(input.move, Vec2(1.0f, 1.0f));
    EXPECT_TRUE(input.run);
    controls.key_up(letter_key('W'), input);
    EXPECT_EQ(input.move, Vec2(1.0f, 0.0f));

    controls.key_down(Key::MouseLeft, input);
    EXPECT_TRUE(input.fire && input.fire_pressed);
    input.clear_frame();
    controls.key_down(Key::MouseLeft, input);
    EXPECT_FALSE(input.fire_pressed) << "a held trigger is pressed once";
    tap(digit_key(3));
    EXPECT_EQ(input.weapon_pressed, 2);
    tap(Key::WheelDown);
    tap(Key::WheelDown);
    tap(Key::WheelUp);
    EXPECT_EQ(input.weapon_scroll, 1);
    tap(letter_key('F'));
    EXPECT_TRUE(input.flashlight_pressed);

    controls.release_all(input);
    EXPECT_FALSE(input.fire);
    EXPECT_EQ(input.move, Vec2(0.0f));
    EXPECT_FALSE(input.run);

    // Rebound, the old key does nothing and the new one jumps.
    ASSERT_EQ(controls.rebind(Action::Jump, letter_key('J')).refusal, std::nullopt);
    input.clear_frame();
    tap(Key::Space);
    EXPECT_FALSE(input.jump_pressed);
    tap(letter_key('J'));
    EXPECT_TRUE(input.jump_pressed);
    controls.restore_defaults();
    EXPECT_EQ(controls.bindings().key_of(Action::Jump), Key::Space);
}

// Keys held when play starts: the held controls follow them at once, the presses and toggles wait
// for the next press, and letting go ends what they started.
TEST_F(ControlMapperTest, KeysHeldWhenPlayStartsCountForTheHeldControlsOnly) {
    DesktopSettings(*prefs).set(DesktopSetting::AimToggle, 0);
    DesktopSettings(*prefs).set(DesktopSetting::CrouchToggle, 1);
    controls.take_up_held_keys(
        {letter_key('W'), letter_key('A'), Key::LeftShift, Key::MouseRight, letter_key('C'),
         Key::Space, Key::MouseLeft, digit_key(2), letter_key('R')},
        input);
    EXPECT_EQ(input.move, Vec2(-1.0f, 1.0f));
    EXPECT_TRUE(input.run);
    EXPECT_TRUE(input.aim);
    EXPECT_FALSE(input.crouch) << "a toggle flips on a press, not on a key found held";
    EXPECT_FALSE(input.jump_pressed);
    EXPECT_FALSE(input.fire || input.fire_pressed) << "the play tap's button does not fire";
    EXPECT_EQ(input.weapon_pressed, std::nullopt);
    EXPECT_FALSE(input.reload_pressed);

    controls.take_up_held_keys({letter_key('W')}, input);  // play starts again (after a pause)
    controls.key_up(letter_key('W'), input);
    controls.key_up(Key::MouseRight, input);
    EXPECT_EQ(input.move, Vec2(-1.0f, 0.0f)) << "one let-go ends a key taken up twice";
    EXPECT_FALSE(input.aim);
}

}  // namespace
// An on-screen stick walks on top of the move keys, held to the keys' reach, runs at its rim, and
// stays until it is set again or the window lets go of everything.
TEST_F(ControlMapperTest, TheStickWalksWithTheKeysAndIsLetGoWithThem) {
    controls.set_stick(Vec2(0.5f, 0.25f), false, input);
    EXPECT_EQ(input.move, Vec2(0.5f, 0.25f));
    EXPECT_FALSE(input.run);
    controls.key_down(letter_key('W'), input);
    EXPECT_EQ(input.move, Vec2(0.5f, 1.0f));  // forward is already at full reach
    controls.key_up(letter_key('W'), input);
    EXPECT_EQ(input.move, Vec2(0.5f, 0.25f));
    controls.set_stick(Vec2(0.0f, 1.0f), true, input);
    EXPECT_TRUE(input.run);
    EXPECT_TRUE(controls.running());
    controls.release_all(input);
    EXPECT_EQ(input.move, Vec2(0.0f));
    EXPECT_FALSE(input.run);
}

}  // namespace vandor::testing
