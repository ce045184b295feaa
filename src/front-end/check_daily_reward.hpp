#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/component.hpp"
#include "platform/handles.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

// The per-step display data of the daily reward panel.
struct DailyRewardData {
    // The received-marker of each of the seven steps.
    std::vector<ObjectRef> receivedIcon;
};

// The daily reward panel of the main menu: coins once per day of the year (local date), on a
// seven-step ladder of growing amounts. Missed days neither reset nor advance the ladder; after
// the seventh claim it starts again at the first step.
class Check_Daily_Reward : public Component {
  public:
    static constexpr std::array<std::int32_t, 7> kLadder{500, 700, 1000, 1200, 1500, 1700, 2000};
    static constexpr double kMessageSeconds = 5.0;

    // "dayno" as last read: the rewards claimed so far.
    inline static std::int32_t RewardDayNo = 0;
    // A reward can be claimed today.
    inline static bool DailyRewardAvailable = true;
    // Today's day of the year, 1 to 366, as of the last check.
    inline static std::int32_t CurrentDayNo = 0;

    DailyRewardData DayWiseData;
    // The already-claimed message; its own object is shown and hidden.
    TextRef message;
    // The claim and close buttons, each with a scale tween that pulses the one to press.
    ObjectRef claimbtn;
    ObjectRef BackButton;

    // Recomputes CurrentDayNo and DailyRewardAvailable; the first check of all seeds
    // "MyDailyReward" with yesterday so that a reward is due at once.
    void checkreward();
    // The claim button: pays today's step, or shows the message for 5 seconds when today's
    // reward has been claimed.
    void ClaimReward();
    // Hides the message.
    void messageFunction();

    // Position on the ladder of the reward after `claimed` claims: the ladder repeats every seven.
    static std::int32_t ladder_step(std::int32_t claimed);
    // Markers to show after `claimed` claims: the claims of the current round of seven, which
    // stays the finished round on the day of its seventh claim.
    static std::int32_t markers_shown(std::int32_t claimed, bool reward_due);

  protected:
    void awake() override;
    void start() override;
    void on_enable() override;
    void on_disable() override;

  private:
    void show_markers();
    // Pulses the claim button while a reward is due, the close button otherwise.
    void point_at(bool claim);
};

void register_check_daily_reward();

}  // namespace vandor
