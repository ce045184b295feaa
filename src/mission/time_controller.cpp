/*
 * Runs the level countdown and turns its end into a failure. On start the level index picks a
 * limit from the list. Each update then shows the remaining time, reduces it, and on the first
 * frame below zero shows the time-up line and asks the session controller for a delayed failure.
 * The three static flags are shared by the whole class, so a new countdown has to set them back. A
 * position without a limit leaves the timer idle, with neither countdown nor display.
 */
#include "mission/time_controller.hpp"

#include <algorithm>
#include <cmath>

#include "game-state/global_script.hpp"
#include "game-state/level_index.hpp"
#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/routine.hpp"
#include "platform/scene_problem.hpp"
#include "platform/value_check.hpp"
#include "session/game_manager.hpp"

namespace vandor {

// For example 125.9 gives whole = 125, secs = 5 and minutes = 2, so the text is 02:05.
std::string TimeController::display(float seconds) {
    // A time no clock shows (not a number, or beyond a 64-bit count) is shown as its nearest end,
    // so that the conversion below stays defined.
    constexpr float kLongest = 1099511627776.0f;  // 2^40 s, some 35,000 years
    // NaN is tested first because std::clamp compares with it, finds neither bound exceeded and
    // would hand it on to the integer cast.
    seconds = std::isnan(seconds) ? 0.0f : std::clamp(seconds, -kLongest, kLongest);
    // Both parts truncate toward zero; the seconds keep the sign of the time.
    const auto whole = static_cast<std::int64_t>(seconds);
    const std::int64_t secs = whole % 60;
    const auto minutes = static_cast<std::int64_t>(std::fabs(seconds / 60.0f));
    std::string text = "0" + std::to_string(minutes) + ":";
    if (secs <= 9) text += "0";
    return text + std::to_string(secs);
}

void TimeController::start() {
    // The position is kept in 0 to 9 for every index, negative ones included.
    remainder = position_in_mode(Global_Script::CurrLevelIndex);
    isAttackMode = false;
    // limit() indexes by remainder, so the position must be set before this call.
    if (const std::int32_t* seconds = limit())
        timeToCompleteLevel = static_cast<float>(*seconds);
    else
        report_scene_problem(*this, "timeToCompleteLevels[" + std::to_string(remainder) + "]",
                             "no such entry (the list has " +
                                 std::to_string(timeToCompleteLevels.size()) +
                                 "); the level has no time limit");
    isTimeOver = false;
    isGamePaused = false;
}

const std::int32_t* TimeController::limit() const {
    if (remainder < 0 || static_cast<std::size_t>(remainder) >= timeToCompleteLevels.size())
        return nullptr;
    // Points into the vector, so it holds only until the list is changed.
    return &timeToCompleteLevels[static_cast<std::size_t>(remainder)];
}

// The text is made from t before the frame's time is taken off, so the counter shows the time the
// frame began with. With t = 0.01 and a delta of 0.02 it shows 00:00 while the remaining time
// becomes -0.01 and the time-up branch runs in the same frame.
void TimeController::update() {
    const std::int32_t* seconds_allowed = limit();
    if (!seconds_allowed) return;
    const float t = timeToCompleteLevel;
    const std::string shown = display(t);
    // Once the time is negative it is no longer reduced, so it rests where the crossing frame left
    // it.
    if (t >= 0.0f && !isGamePaused)
        timeToCompleteLevel = t - static_cast<float>(engine().clock().delta_time());
    // With a limit of 60 the flag rises when 50 seconds or fewer remain.
    if (static_cast<double>(timeToCompleteLevel) <=
        static_cast<double>(*seconds_allowed) - kAttackAfterSeconds)
        isAttackMode = true;
    // The time stays negative on later frames, so isTimeOver is what keeps this branch to one run
    // per countdown.
    if (timeToCompleteLevel < 0.0f && !isTimeOver) {
        if (GameObject* line = TimeUptext.game_object(); line && line->parent())
            line->parent()->set_active(true);
        if (UiText* text = TimeUptext.get())
            text->text = kTimeUpLine;
        else
            report_scene_problem(*this, "TimeUptext",
                                 "no text is set; the time-up line is not shown");
        if (Game_Manager* session = Game_Manager::instance.get())
            session->OnFailAfter(kFailureDelaySeconds);
        else
            report_scene_problem(*this, "", "Game_Manager.instance is not set; no failure dialog");
        // Set even if the text or the session controller is absent, so those problems are reported
        // once and not on every frame.
        isTimeOver = true;
    }
    if (UiText* counter = timecounterText.get()) counter->text = shown;
}

// The time and isTimeOver must change together: with the old negative time the next update would
// report time up again, and with the flag still set the new countdown would end without a failure.
void TimeController::starton_failtime() {
    timeToCompleteLevel = kFailTimeSeconds;
    isAttackMode = false;
    isTimeOver = false;
    isGamePaused = false;
}

void TimeController::Delay(float t) {
    start_routine(fail_after(t));
}

// The instance is looked up after the wait, so the call goes to the session controller of that
// moment.
Routine TimeController::fail_after(float seconds) {
    co_await wait_seconds(seconds);
    Game_Manager::instance->OnFail();
}

void TimeController::check_scene_values(const ValueCheck& check) {
    // A gameplay scene whose levels come one per file gives no list of its own.
    if (check.given("timeToCompleteLevels"))
        check.at_least_entries("timeToCompleteLevels", timeToCompleteLevels.size(),
                               static_cast<std::size_t>(kLevelsPerMode),
                               "level position of a mode");
    // A limit of 0 falls below zero on the first update in which game time moves. Each bad entry
    // is reported under its own index.
    for (std::size_t i = 0; i < timeToCompleteLevels.size(); ++i)
        if (timeToCompleteLevels[i] <= 0)
            check.problem("timeToCompleteLevels[" + std::to_string(i) + "]",
                          "must be above 0, found " + std::to_string(timeToCompleteLevels[i]) +
                              ": the level would be lost as it starts");
}

void register_time_controller() {
    TypeRegistry::global()
        .component<TimeController>("TimeController")
        .static_field("isTimeOver", &TimeController::isTimeOver)
        .static_field("isGamePaused", &TimeController::isGamePaused)
        .static_field("isAttackMode", &TimeController::isAttackMode)
        .reset([] {
            // Static members outlive the timer objects, so the reset returns them to their initial
            // values.
            TimeController::isTimeOver = false;
            TimeController::isGamePaused = false;
            TimeController::isAttackMode = false;
        })
        .field("timecounterText", &TimeController::timecounterText)
        .field("TimeUptext", &TimeController::TimeUptext)
        .field("timeToCompleteLevels", &TimeController::timeToCompleteLevels, {10, 3600})
        .field("timeToCompleteLevel", &TimeController::timeToCompleteLevel, {-60, 3600})
        .field("remainder", &TimeController::remainder)
        .op("starton_failtime", &TimeController::starton_failtime)
        .op("Delay", &TimeController::Delay)
        .value_check(&TimeController::check_scene_values);
}

}  // namespace vandor
