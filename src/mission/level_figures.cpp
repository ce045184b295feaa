/*
 * Gathers a level's result figures and writes them once to the result card. start() notes the coin
 * balance, late_update() adds up frame time, and outside callers report kills and head shots
 * through the counters. The first late update that finds the game over calls show(), which reads
 * shots, coins and difficulty at that moment, fills the texts and then activates the card. After
 * that the shown_ flag stops both the clock and any second display.
 */
#include "mission/level_figures.hpp"

#include <cmath>

#include "fps-kit/difficulty.hpp"
#include "fps-kit/weapon_switcher.hpp"
#include "game-state/pref_keys.hpp"
#include "platform/desktop_settings.hpp"
#include "platform/engine.hpp"
#include "platform/prefs.hpp"
#include "platform/reflection_builder.hpp"
#include "session/game_dialog.hpp"

namespace vandor {

namespace {

void write(const TextRef& ref, std::string text) {
    if (UiText* t = ref.get()) t->text = std::move(text);
}

}  // namespace

// Fractions are dropped, not rounded: 125.9 gives 125, then 125 / 60 = 2 and 125 % 60 = 5, so
// "2:05". Negative input counts as 0 and gives "0:00". There is no hours part, so 3600 gives
// "60:00".
std::string LevelFigures::clock_text(double seconds) {
    const auto whole = static_cast<long>(std::floor(std::max(seconds, 0.0)));
    const long s = whole % 60;
    return std::to_string(whole / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

std::string LevelFigures::accuracy_line(int hits, int shots) {
    // Guards the division below as well as choosing the wording.
    if (shots <= 0) return "no shots";
    // 100.0 makes the division floating-point; lround then rounds to the nearest whole, halves
    // upward here: 1 hit of 8 shots is 12.5 and shows 13%.
    const auto percent = static_cast<int>(std::lround(100.0 * hits / shots));
    return std::to_string(hits) + " / " + std::to_string(shots) + " (" + std::to_string(percent) +
           "%)";
}

void LevelFigures::awake() {
    instance = this;
}

void LevelFigures::start() {
    coins_at_start_ = engine().prefs().get_int(pref_keys::kCoins);
}

void LevelFigures::late_update() {
    if (shown_) return;
    // Tested before the time is added, so the frame that finds the game over does not count
    // towards the time shown.
    if (Game_Dialog::isGameOver) return show();
    seconds_in_play_ += engine().clock().delta_time();
}

void LevelFigures::show() {
    shown_ = true;
    const WeaponSwitcher* hands = WeaponSwitcher::live(engine());
    // With no live weapon switcher a default ShotReport is used, so the other figures still
    // appear.
    const ShotReport fired = hands ? hands->fired() : ShotReport{};
    write(kills_text, std::to_string(kills_));
    write(head_shots_text, std::to_string(head_shots_));
    write(accuracy_text, accuracy_line(fired.hits, fired.shots));
    write(time_text, clock_text(seconds_in_play_));
    // The difference from the balance noted in start(), so spending during the level lowers it.
    // From 120 to 170 shows "+50"; a negative result gets its minus sign from to_string.
    const std::int32_t earned = engine().prefs().get_int(pref_keys::kCoins) - coins_at_start_;
    write(coins_text, (earned >= 0 ? "+" : "") + std::to_string(earned));
    write(difficulty_text, difficulty_name(DifficultyTable::chosen(engine())));
    if (GameObject* shown = card.get()) shown->set_active(true);
}

void register_level_figures() {
    TypeRegistry::global()
        .component<LevelFigures>("LevelFigures")
        .field("card", &LevelFigures::card)
        .field("kills_text", &LevelFigures::kills_text)
        .field("head_shots_text", &LevelFigures::head_shots_text)
        .field("accuracy_text", &LevelFigures::accuracy_text)
        .field("time_text", &LevelFigures::time_text)
        .field("coins_text", &LevelFigures::coins_text)
        .field("difficulty_text", &LevelFigures::difficulty_text)
        .static_field("instance", &LevelFigures::instance)
        .reset([] { LevelFigures::instance.reset(); });
}

}  // namespace vandor
