/*
 * Runs a shop in which the stored price of a weapon doubles as its ownership flag. On start the
 * prices are seeded or read back and the opening weapon is picked; browsing then moves one shared
 * index, and the buy and select operations act on whatever weapon it points to. The preferences
 * decide what is owned, while weaponCost is a working copy for display and spending, so a purchase
 * has to update both. The display helpers accept missing objects and out-of-range indexes.
 */
#include "front-end/gun_selection.hpp"

#include <string>
#include <type_traits>

#include "fps-kit/selected_weapon.hpp"
#include "front-end/menu_effects.hpp"
#include "game-state/coin_protocol.hpp"
#include "game-state/pref_keys.hpp"
#include "game-state/scene_table.hpp"
#include "platform/engine.hpp"
#include "platform/prefs.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/scale_tween.hpp"
#include "platform/value_check.hpp"
#include "services/advert_moments.hpp"
#include "services/custom_analytics.hpp"
#include "services/fire_base_custom_analytics.hpp"

namespace vandor {

namespace {

constexpr Color kPurchasedColor{0.0f, 1.0f, 0.0f, 1.0f};

// Gives the object at position i, or null when i lies outside the list, so parallel lists of
// unequal length can share one index. The compile-time branch is needed because an ObjectRef
// yields its object through get() and the text references through game_object().
template <class List>
GameObject* entry(const List& list, std::int32_t i) {
    if (i < 0 || i >= static_cast<std::int32_t>(list.size())) return nullptr;
    if constexpr (std::is_same_v<typename List::value_type, ObjectRef>)
        return list[i].get();
    else
        return list[i].game_object();
}

// Accepts null, which lets callers pass the result of entry() without checking it.
void set_active(GameObject* o, bool active) {
    if (o) o->set_active(active);
}

}  // namespace

std::int32_t Gun_Selection::weapon_count() const {
    return static_cast<std::int32_t>(weaponList.size());
}

// Switches all four parts together, including the price. Callers showing an owned weapon must
// therefore hide the price again afterwards.
void Gun_Selection::show_weapon(std::int32_t i, bool shown) {
    set_active(entry(weaponList, i), shown);
    set_active(entry(weaponsNames, i), shown);
    set_active(entry(weaponsStates, i), shown);
    set_active(entry(weaponsPrize, i), shown);
}

void Gun_Selection::start() {
    show_adverts_for(AdvertMoment::WeaponShopStarted);
    Prefs& prefs = engine().prefs();
    load_coins(prefs);
    show_coins(*coinsText);
    // Seeding has to come before the loop below, which replaces the scene's prices with the stored
    // ones. On later visits the flag is 1, so seeding is skipped and a bought weapon keeps its
    // stored 0 instead of getting its price back.
    if (prefs.get_int(pref_keys::kCheckLocking) == 0)
        for (std::size_t i = 0; i < weaponCost.size(); ++i)
            prefs.set_int(pref_keys::weapon_key(static_cast<std::int32_t>(i)), weaponCost[i]);
    for (std::size_t i = 0; i < weaponCost.size(); ++i)
        weaponCost[i] = prefs.get_int(pref_keys::weapon_key(static_cast<std::int32_t>(i)));
    prefs.set_int(pref_keys::kCheckLocking, 1);
    // Written on every visit, so weapon 0 counts as owned whatever price the scene gives it.
    // Browsing reads ownership from this key and not from weaponCost.
    prefs.set_int(pref_keys::weapon_key(0), 0);
    weapon_switcher::selected_weapon = 0;

    // The scene starts on weapon 0 with the select button shown; a returning player sees the
    // weapon they chose last time instead, which is owned, so the select button stays.
    show_weapon(0, false);
    index = opening_weapon();
    show_weapon(index, true);
    set_active(entry(weaponsPrize, index), false);
    show_buttons_for_shown_weapon(true);
}

std::int32_t Gun_Selection::opening_weapon() const {
    const std::int32_t selected = engine().prefs().get_int(pref_keys::kSelectedWeapon);
    // Zero, a negative number or a position past the end of the list falls back to weapon 0. With
    // 5 weapons, a stored 5 opens weapon 0 and a stored 4 goes on to the ownership test.
    if (selected <= 0 || selected >= weapon_count()) return 0;
    return engine().prefs().get_int(pref_keys::weapon_key(selected)) == 0 ? selected : 0;
}

void Gun_Selection::show_buttons_for_shown_weapon(bool owned) {
    set_active(entry(Buttons, 0), owned);
    set_active(entry(Buttons, 1), !owned);
    UiText* missing = coinsMissingText.get();
    if (!missing) return;
    const bool priced = index >= 0 && index < static_cast<std::int32_t>(weaponCost.size());
    // An owned weapon, or one without an entry in weaponCost, counts as 0 coins short. That hides
    // the text and keeps weaponCost from being read out of range.
    const std::int32_t short_by = owned || !priced ? 0 : coins_short_of(weaponCost[index]);
    if (short_by > 0) missing->text = "Need " + std::to_string(short_by) + " more coins";
    set_active(coinsMissingText.game_object(), short_by > 0);
}

void Gun_Selection::ClickLeft() {
    browse(-1);
}

void Gun_Selection::ClickRight() {
    browse(+1);
}

void Gun_Selection::browse(std::int32_t step) {
    play_once(*this, buttonSound);
    set_active(showMessage.game_object(), false);
    engine().log().line(step > 0 ? "right" : "left");
    const std::int32_t count = weapon_count();
    // Without this return, a left step in an empty shop would wrap index to count - 1, which is
    // -1.
    if (count == 0) return;
    show_weapon(index, false);
    index += step;
    // With 5 weapons, a right step from 4 gives 5 and wraps to 0, and a left step from 0 gives -1
    // and wraps to 4.
    if (index >= count) index = 0;
    if (index < 0) index = count - 1;
    show_weapon(index, true);

    const bool owned = engine().prefs().get_int(pref_keys::weapon_key(index)) == 0;
    show_buttons_for_shown_weapon(owned);
    GameObject* price = entry(weaponsPrize, index);
    if (owned)
        set_active(price, false);
    else if (price && index < static_cast<std::int32_t>(weaponCost.size()))
        price->text()->text = std::to_string(weaponCost[index]);
}

void Gun_Selection::buyButton() {
    play_once(*this, buttonSound1);
    if (index < 0 || index >= static_cast<std::int32_t>(weaponCost.size())) return;
    Prefs& prefs = engine().prefs();
    const std::string key = pref_keys::weapon_key(index);
    if (!can_afford(prefs.get_int(key, weaponCost[index]))) {
        set_active(showMessage.game_object(), true);
        return;
    }
    // The price is spent and logged before it is cleared. For a price of 700, 700 coins go first,
    // and then both the key and weaponCost become 0, which marks the weapon as owned.
    spend_coins(prefs, weaponCost[index]);
    engine().log().line("purchase" + std::to_string(weaponCost[index]));
    show_coins(*coinsText);
    engine().log().line("cash" + std::to_string(coins_working_copy));
    prefs.set_int(key, 0);
    engine().log().line("weapon: " + std::to_string(prefs.get_int(key)));
    weaponCost[index] = prefs.get_int(key);
    show_buttons_for_shown_weapon(true);
    // The price label stays visible as the purchase notice until the player browses away; browse
    // hides it when this weapon comes round again.
    if (GameObject* price = entry(weaponsPrize, index)) {
        price->text()->text = kPurchasedText;
        price->text()->color = kPurchasedColor;
        if (auto* tween = price->get_component<ScaleTween>()) tween->set_enabled(true);
    }
}

void Gun_Selection::SelectButton() {
    set_active(loadingPanel.get(), true);
    play_once(*this, buttonSound1);
    engine().scenes().load(scene_table::kLevelSelectionScene);
    Prefs& prefs = engine().prefs();
    prefs.set_int(pref_keys::kSelectedWeapon, index);
    weapon_switcher::selected_weapon = prefs.get_int(pref_keys::kSelectedWeapon);
    engine().log().line("SelectedWeapon" + std::to_string(weapon_switcher::selected_weapon));
    // Both keys receive the same index, so selected_weapon ends with the same value whichever of
    // them it is read from.
    prefs.set_int(pref_keys::kUnlockedWeapon, index);
    weapon_switcher::selected_weapon = prefs.get_int(pref_keys::kUnlockedWeapon);
    engine().log().line("UnlockedWeapon" + std::to_string(weapon_switcher::selected_weapon));
    if (network_reachable(engine())) {
        CustomAnalytics::GunSelection(index);
        FireBaseCustomAnalytics::logGunSelection(std::to_string(index));
    }
}

void Gun_Selection::Back() {
    play_once(*this, buttonSound1);
    engine().scenes().load(scene_table::kMainMenuScene);
}

// weapon_count() looks at weaponList alone, and entry() silently skips missing parts, so a list of
// the wrong length would otherwise show up only as a missing name or price.
void Gun_Selection::check_scene_values(const ValueCheck& check) {
    const auto weapons = static_cast<std::size_t>(pref_keys::kWeaponCount);
    check.entries("weaponList", weaponList.size(), weapons, "weapon");
    check.entries("weaponsNames", weaponsNames.size(), weapons, "weapon");
    check.entries("weaponsStates", weaponsStates.size(), weapons, "weapon");
    check.entries("weaponsPrize", weaponsPrize.size(), weapons, "weapon");
    check.entries("weaponCost", weaponCost.size(), weapons, "weapon");
}

// The registered names are independent of the member names: "showMesssage", with three s, refers
// to showMessage. Renaming a member does not change the name it is looked up by.
void register_gun_selection() {
    TypeRegistry::global()
        .component<Gun_Selection>("Gun_Selection")
        .field("index", &Gun_Selection::index)
        .field("weaponList", &Gun_Selection::weaponList)
        .field("weaponsNames", &Gun_Selection::weaponsNames)
        .field("weaponsStates", &Gun_Selection::weaponsStates)
        .field("weaponsPrize", &Gun_Selection::weaponsPrize)
        .field("weaponCost", &Gun_Selection::weaponCost)
        .field("Buttons", &Gun_Selection::Buttons)
        .field("showMesssage", &Gun_Selection::showMessage)
        .field("coinsMissingText", &Gun_Selection::coinsMissingText)
        .field("coinsText", &Gun_Selection::coinsText)
        .field("loadingPanel", &Gun_Selection::loadingPanel)
        .field("buttonSound", &Gun_Selection::buttonSound)
        .field("buttonSound1", &Gun_Selection::buttonSound1)
        .op("ClickLeft", &Gun_Selection::ClickLeft)
        .op("ClickRight", &Gun_Selection::ClickRight)
        .op("buyButton", &Gun_Selection::buyButton)
        .op("SelectButton", &Gun_Selection::SelectButton)
        .op("Back", &Gun_Selection::Back)
        .value_check(&Gun_Selection::check_scene_values);
}

}  // namespace vandor
