/*
 * Gives out one coin reward a day along a ladder that starts over at its end. awake runs
 * checkreward, which compares the stored day of the last claim with today; start and on_enable
 * then show the markers from the stored number of claims. ClaimReward stores the day and the new
 * count and passes the coins to the main menu. The day, the count and the due flag are static, so
 * all instances share them.
 */
#include "front-end/check_daily_reward.hpp"

#include "front-end/main_menu_script.hpp"
#include "game-state/coin_protocol.hpp"
#include "game-state/pref_keys.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/prefs.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/scale_tween.hpp"

namespace vandor {

namespace {

constexpr auto kLadderLength = static_cast<std::int32_t>(Check_Daily_Reward::kLadder.size());

void set_tween(const ObjectRef& button, bool pulsing) {
    if (GameObject* o = button.get())
        if (auto* tween = o->get_component<ScaleTween>()) tween->set_enabled(pulsing);
}

}  // namespace

// The number of claims so far picks the next step and wraps round: on a ladder of 7, the claim
// after 9 others takes step 2.
std::int32_t Check_Daily_Reward::ladder_step(std::int32_t claimed) {
    return claimed <= 0 ? 0 : claimed % kLadderLength;
}

// The two cases part when a ladder is full. With 7 steps and 7 claims, a due reward shows 0
// markers for the new round, while a day already claimed shows (7 - 1) % 7 + 1 = 7.
std::int32_t Check_Daily_Reward::markers_shown(std::int32_t claimed, bool reward_due) {
    if (claimed <= 0) return 0;
    return reward_due ? claimed % kLadderLength : (claimed - 1) % kLadderLength + 1;
}

void Check_Daily_Reward::awake() {
    checkreward();
}

void Check_Daily_Reward::checkreward() {
    Prefs& prefs = engine().prefs();
    CurrentDayNo = engine().device().day_of_year();
    if (prefs.has_key(pref_keys::kMyDailyReward)) {
        // Any other day counts, not only a later one, so the reward still comes due when the day
        // number drops back at New Year.
        DailyRewardAvailable = prefs.get_int(pref_keys::kMyDailyReward) != CurrentDayNo;
    } else {
        // On the first run the day before is stored, so another check today still finds the reward
        // due until it is claimed.
        prefs.set_int(pref_keys::kMyDailyReward, CurrentDayNo - 1);
        DailyRewardAvailable = true;
    }
}

void Check_Daily_Reward::start() {
    Prefs& prefs = engine().prefs();
    if (!prefs.has_key(pref_keys::kDayno)) prefs.set_int(pref_keys::kDayno, 0);
    RewardDayNo = prefs.get_int(pref_keys::kDayno);
    show_markers();
}

void Check_Daily_Reward::on_enable() {
    if (GameObject* back = BackButton.get()) back->set_active(true);
    RewardDayNo = engine().prefs().get_int(pref_keys::kDayno);
    show_markers();
    point_at(DailyRewardAvailable);
}

void Check_Daily_Reward::on_disable() {
    if (GameObject* back = BackButton.get()) back->set_active(false);
}

void Check_Daily_Reward::ClaimReward() {
    if (!DailyRewardAvailable) {
        if (GameObject* line = message.game_object()) line->set_active(true);
        // Must match the op name registered below letter for letter, not the C++ method's name.
        invoke("messeageFunction", kMessageSeconds);
        point_at(false);
        return;
    }
    // Cleared first, so a second press on the same day gets the message and no coins.
    DailyRewardAvailable = false;
    const std::int32_t step = ladder_step(RewardDayNo);
    const auto& markers = DayWiseData.receivedIcon;
    // The scene may supply fewer markers than the ladder has steps; the coins are paid all the
    // same.
    if (step < static_cast<std::int32_t>(markers.size()))
        if (GameObject* marker = markers[step].get()) marker->set_active(true);
    Prefs& prefs = engine().prefs();
    prefs.set_int(pref_keys::kMyDailyReward, CurrentDayNo);
    // Stays at the largest value instead of overflowing, which is undefined for signed numbers.
    prefs.set_int(pref_keys::kDayno, saturating_add(RewardDayNo, 1));
    MainMenu_Script::instance->dailyRewardAddCoins(kLadder[step]);
}

void Check_Daily_Reward::messageFunction() {
    if (GameObject* line = message.game_object()) line->set_active(false);
}

void Check_Daily_Reward::show_markers() {
    const std::int32_t shown = markers_shown(RewardDayNo, DailyRewardAvailable);
    const auto& markers = DayWiseData.receivedIcon;
    for (std::size_t i = 0; i < markers.size(); ++i)
        if (GameObject* marker = markers[i].get())
            marker->set_active(static_cast<std::int32_t>(i) < shown);
}

// One button pulses at a time: the claim button while a reward is due, otherwise the way back.
void Check_Daily_Reward::point_at(bool claim) {
    set_tween(claimbtn, claim);
    set_tween(BackButton, !claim);
}

void register_check_daily_reward() {
    TypeRegistry& types = TypeRegistry::global();
    types.record<DailyRewardData>("DailyRewardData")
        .field("receivedIcon", &DailyRewardData::receivedIcon);
    types.component<Check_Daily_Reward>("Check_Daily_Reward")
        .field("DayWiseData", &Check_Daily_Reward::DayWiseData)
        .field("messaege", &Check_Daily_Reward::message)
        .field("claimbtn", &Check_Daily_Reward::claimbtn)
        .field("BackButton", &Check_Daily_Reward::BackButton)
        .static_field("RewardDayNo", &Check_Daily_Reward::RewardDayNo)
        .static_field("DailyRewardAvailable", &Check_Daily_Reward::DailyRewardAvailable)
        .static_field("CurrentDayNo", &Check_Daily_Reward::CurrentDayNo)
        .op("checkreward", &Check_Daily_Reward::checkreward)
        .op("ClaimReward", &Check_Daily_Reward::ClaimReward)
        .op("messeageFunction", &Check_Daily_Reward::messageFunction)
        .reset([] {
            Check_Daily_Reward::RewardDayNo = 0;
            Check_Daily_Reward::DailyRewardAvailable = true;
            Check_Daily_Reward::CurrentDayNo = 0;
        });
}

}  // namespace vandor
