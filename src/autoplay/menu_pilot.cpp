#include "autoplay/menu_pilot.hpp"

#include <cstdint>

#include "autoplay/screen.hpp"
#include "front-end/check_daily_reward.hpp"
#include "front-end/gun_selection.hpp"
#include "front-end/levels_selection.hpp"
#include "game-state/level_index.hpp"
#include "platform/prefs.hpp"

namespace vandor {

namespace {

// The carousel of a mode's levels: the slides one way, then the other, at most this many times.
constexpr int kCarouselSteps = 10;

}  // namespace

void MenuPilot::new_visit() {
    pending_visit_ = true;
}

std::optional<std::string> MenuPilot::step(int wanted) {
    const double now = engine_.clock().real_time();
    if (pending_visit_) {
        pending_visit_ = false;
        next_tap_time_ = now + kReactionSeconds;
        shown_ = looked_at_ = best_ = 0;
        best_needs_buying_ = chose_mode_ = claimed_ = false;
        carousel_steps_ = 0;
    }
    if (now < next_tap_time_) return std::nullopt;
    next_tap_time_ = now + kReactionSeconds;
    if (finger_.close_advert()) return std::nullopt;

    if (finger_.tap("LoadSplash", "MainMenu")) return std::nullopt;  // the consent notice
    if (first_active_component<Check_Daily_Reward>(engine_) ||
        finger_.find("MainMenu_Script", "Play"))
        main_menu();
    else if (first_active_component<Gun_Selection>(engine_))
        weapon_shop();
    else if (first_active_component<Levels_Selection>(engine_))
        return level_selection(wanted);
    return std::nullopt;
}

void MenuPilot::main_menu() {
    const int coins_before = engine_.prefs().get_int("Coins");
    if (!claimed_ && finger_.tap("Check_Daily_Reward", "ClaimReward")) {
        claimed_ = true;
        reward_coins_ += engine_.prefs().get_int("Coins") - coins_before;
        return;
    }
    if (const auto* reward = first_active_component<Check_Daily_Reward>(engine_);
        reward && finger_.tap(reward->BackButton.get()))
        return;
    finger_.tap("MainMenu_Script", "Play");
}

// Looks at every weapon in turn from the one the shop opens on (it lists them from the cheapest),
// then shows the best one it owns or can afford, buys it when it must, and selects it.
void MenuPilot::weapon_shop() {
    const Gun_Selection* shop = first_active_component<Gun_Selection>(engine_);
    const int count = static_cast<int>(shop->weaponList.size());
    if (looked_at_ == 0) shown_ = shop->index;
    if (looked_at_ < count) {
        // A weapon before the best one found so far is a cheaper one.
        const bool better = shown_ >= best_;
        if (better && finger_.find("Gun_Selection", "SelectButton")) {
            best_ = shown_;
            best_needs_buying_ = false;
        } else if (better && shown_ < static_cast<int>(shop->weaponsPrize.size())) {
            const auto price = shown_number(shop->weaponsPrize[static_cast<std::size_t>(shown_)]);
            const auto coins = shown_number(shop->coinsText);
            // The shop sells only for more coins than the price.
            if (price && coins && *coins > *price) {
                best_ = shown_;
                best_needs_buying_ = true;
            }
        }
        ++looked_at_;
        if (looked_at_ == count) return;
    } else if (shown_ == best_) {
        if (best_needs_buying_ && finger_.tap("Gun_Selection", "buyButton")) {
            bought_ = best_;
            best_needs_buying_ = false;
        } else {
            finger_.tap("Gun_Selection", "SelectButton");
        }
        return;
    }
    if (finger_.tap("Gun_Selection", "ClickRight")) shown_ = (shown_ + 1) % count;
}

std::optional<std::string> MenuPilot::level_selection(int wanted) {
    const bool first_mode = level_slot(wanted)->mode == GameMode::First;
    if (!chose_mode_) {
        chose_mode_ = finger_.tap("Levels_Selection", first_mode ? "mission1" : "mission2");
        return std::nullopt;
    }
    const Levels_Selection* selection = first_active_component<Levels_Selection>(engine_);
    const auto& entries = first_mode ? selection->levelsMission1 : selection->levelsMission2;
    const auto position = static_cast<std::size_t>(position_in_mode(wanted));
    if (position >= entries.size() || !entries[position]) return std::nullopt;
    const GameObject& entry = *entries[position].get();
    // Child 1 of a level entry is its lock.
    if (entry.children().size() > 1 && entry.children()[1]->active_self())
        return "level " + std::to_string(wanted) + " is locked: win the levels before it first";
    if (finger_.tap("Levels_Selection", "Levels", Arg{static_cast<std::int32_t>(wanted)}))
        return {};
    // Unlocked but not tappable: the carousel has another slide in the middle.
    const char* slider = first_mode ? "SliderMenu" : "SliderMenu1";
    finger_.tap(slider, carousel_steps_++ < kCarouselSteps ? "NextButton" : "PreviousButton");
    return std::nullopt;
}

}  // namespace vandor
