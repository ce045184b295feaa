/*
 * Checks key bindings from the default table through a preference store and back. Bindings are
 * stored as integers under one preference name per action; loading turns them into a map with one
 * key for each action, while rebinding edits the store and not a loaded map. Both must keep every
 * key on a single action, loading by falling back to defaults with a log line, rebinding by
 * swapping or refusing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/key_bindings.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"

namespace vandor::testing {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The store and binding_refusal take plain integers, which lets tests pass numbers that name no
// key.
std::int32_t code(Key key) {
    return static_cast<std::int32_t>(key);
}

TEST(KeyBindingsTest, TheDefaultsGiveEveryActionItsOwnKey) {
    const KeyBindings defaults;
    // Walking the table covers each action listed there without naming it here, and looking up
    // both directions would expose two actions sharing a default key.
    for (const ActionInfo& info : action_table()) {
        EXPECT_EQ(defaults.key_of(info.action), info.default_key) << info.name;
        EXPECT_EQ(defaults.action_on(info.default_key), info.action) << info.name;
        EXPECT_EQ(action_from_name(info.name), info.action);
        // Whether a key is refused depends on the action too: Escape is kept for pause.
        EXPECT_EQ(binding_refusal(info.action, code(info.default_key)), std::nullopt) << info.name;
    }
    EXPECT_EQ(binding_pref_key(Action::NextWeapon), "input.bind.next_weapon");
    EXPECT_EQ(action_from_name("Fire"), std::nullopt) << "names are exact";
}

// What a hand-edited store plays with: each stored value the game cannot use is ignored with one
// log line, and the action keeps its default.
TEST(KeyBindingsTest, BadOrClashingStoredBindingsAreIgnoredAndLogged) {
    struct Case {
        const char* what;
        std::map<std::string, std::int32_t> stored;
        // Actions left out here are not compared with a fixed key, but the uniqueness check at the
        // end of each case still covers them.
        std::map<Action, Key> expected;  // the actions that matter here
        std::vector<std::string> log;
    };
    // The last case is a chain. Run and jump both ask for J, so run falls back to LeftShift;
    // crouch had taken LeftShift, so it falls back to C. A single pass over the clashes could
    // leave run and crouch on one key. The swap case is the opposite: jump on C and crouch on
    // Space clash with defaults only if each is judged alone.
    const std::vector<Case> cases{
        {"a free key is taken",
         {{"input.bind.jump", code(letter_key('J'))}},
         {{Action::Jump, letter_key('J')}},
         {}},
        {"a swap stored whole is taken",
         {{"input.bind.jump", code(letter_key('C'))}, {"input.bind.crouch", code(Key::Space)}},
         {{Action::Jump, letter_key('C')}, {Action::Crouch, Key::Space}},
         {}},
        {"no key by that number",
         {{"input.bind.fire", 999}, {"input.bind.aim", -4}},
         {{Action::Fire, Key::MouseLeft}, {Action::Aim, Key::MouseRight}},
         {"Saved input.bind.aim -4 is refused: -4 names no key; playing with MouseRight",
          "Saved input.bind.fire 999 is refused: 999 names no key; playing with MouseLeft"}},
        {"the window's keys and Escape",
         {{"input.bind.reload", code(function_key(12))}, {"input.bind.jump", code(Key::Escape)}},
         {{Action::Reload, letter_key('R')}, {Action::Jump, Key::Space}},
         {"Saved input.bind.jump 0 is refused: Escape is kept for pause; playing with Space",
          "Saved input.bind.reload 56 is refused: F12 is kept for the window (frame overlay, "
          "screenshot); playing with R"}},
        {"a key another action keeps by default",
         {{"input.bind.reload", code(Key::Space)}},
         {{Action::Reload, letter_key('R')}, {Action::Jump, Key::Space}},
         {"Saved input.bind.reload 2 is the key of jump too; playing with R"}},
        {"two on one key: the first gives way, onto a key that was taken in turn",
         {{"input.bind.run", code(letter_key('J'))},
          {"input.bind.jump", code(letter_key('J'))},
          {"input.bind.crouch", code(Key::LeftShift)}},
         {{Action::Run, Key::LeftShift},
          {Action::Jump, letter_key('J')},
          {Action::Crouch, letter_key('C')}},
         {"Saved input.bind.run 18 is the key of jump too; playing with LeftShift",
          "Saved input.bind.crouch 57 is the key of run too; playing with C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh store for each case keeps bindings from leaking into the next one.
        auto prefs = Prefs::in_memory();
        for (const auto& [key, value] : c.stored) prefs->set_int(key, value);
        Log log;
        auto memory = std::make_shared<MemorySink>();
        log.add_sink(memory);
        const KeyBindings bindings = KeyBindings::load(*prefs, &log);
        for (const auto& [action, key] : c.expected)
            EXPECT_EQ(bindings.key_of(action), key) << action_info(action).name;
        std::vector<std::string> lines = memory->lines();
        // Both lists are sorted because the order of the messages is not part of the check. Their
        // number still is, so a message logged twice fails.
        std::sort(lines.begin(), lines.end());
        std::vector<std::string> expected_log = c.log;
        std::sort(expected_log.begin(), expected_log.end());
        EXPECT_THAT(lines, ElementsAreArray(expected_log));
        // Whatever was stored, no key works two actions.
        for (const ActionInfo& info : action_table())
            EXPECT_EQ(bindings.action_on(bindings.key_of(info.action)), info.action) << info.name;
    }
}

TEST(KeyBindingsTest, RebindingSwapsKeysOrRefusesAndStoresNothing) {
    auto prefs = Prefs::in_memory();
    // J is free at this point, so there is nothing to swap and only crouch's entry is expected to
    // change.
    Rebinding done = rebind(*prefs, Action::Crouch, letter_key('J'));
    EXPECT_EQ(done.swapped, std::nullopt);
    EXPECT_EQ(done.refusal, std::nullopt);
    EXPECT_EQ(prefs->get_int("input.bind.crouch"), code(letter_key('J')));

    done = rebind(*prefs, Action::Jump, letter_key('J'));
    // Crouch held J, so it receives the key jump gives up, Space, and neither action is left
    // without a key.
    EXPECT_EQ(done.swapped, Action::Crouch);
    EXPECT_EQ(prefs->get_int("input.bind.jump"), code(letter_key('J')));
    EXPECT_EQ(prefs->get_int("input.bind.crouch"), code(Key::Space)) << "jump's old key";

    done = rebind(*prefs, Action::Jump, letter_key('J'));
    EXPECT_EQ(done.swapped, std::nullopt) << "its own key again changes nothing";

    // Taken before the three refused attempts and compared after them, so a refusal that wrote
    // even one half of a swap would show.
    const auto before = prefs->list();
    EXPECT_EQ(rebind(*prefs, Action::Fire, function_key(12)).refusal,
              "F12 is kept for the window (frame overlay, screenshot)");
    EXPECT_EQ(rebind(*prefs, Action::Fire, Key::Escape).refusal, "Escape is kept for pause");
    // Pause onto fire's button would hand fire the Escape key.
    EXPECT_EQ(rebind(*prefs, Action::Pause, Key::MouseLeft).refusal,
              "MouseLeft is the key of Fire, which cannot take Escape in exchange: Escape is kept "
              "for pause");
    EXPECT_EQ(prefs->list(), before);

    restore_default_bindings(*prefs);
    // Loaded from the store again, because a KeyBindings object is a result of loading; a null log
    // is accepted when messages are not wanted.
    const KeyBindings restored = KeyBindings::load(*prefs, nullptr);
    for (const ActionInfo& info : action_table())
        EXPECT_EQ(restored.key_of(info.action), info.default_key) << info.name;
}

}  // namespace
}  // namespace vandor::testing
