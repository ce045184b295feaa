#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

class ValueCheck;

class Routine;

// The level timer: counts the level's time limit down in game time from the moment the scene
// starts (so it holds while the level waits for the play control), shows minutes and seconds,
// and when the time is used up shows the time-up line and asks the session controller for the
// failure dialog 5 s of game time later, once per run of the countdown.
class TimeController : public Component {
  public:
    static constexpr const char* kTimeUpLine = "Time's Up You Are Late ";
    static constexpr float kFailureDelaySeconds = 5.0f;
    // Time of the limit after which the timer raises isAttackMode.
    static constexpr float kAttackAfterSeconds = 10.0f;
    // The remaining time that starton_failtime gives.
    static constexpr float kFailTimeSeconds = 10.0f;

    TextRef timecounterText;
    // The time-up line; its parent object is inactive until the time runs out.
    TextRef TimeUptext;
    // Time limit in whole seconds for each level position inside a mode (0 to 9).
    std::vector<std::int32_t> timeToCompleteLevels;
    // Remaining time of the current level, in seconds.
    float timeToCompleteLevel = 0.0f;
    // The time ran out and the failure was asked for.
    inline static bool isTimeOver = false;
    // While true the countdown holds.
    inline static bool isGamePaused = false;
    // Raised once 10 seconds of the limit have passed; nothing reads it.
    inline static bool isAttackMode = false;
    // The level's position inside its mode.
    std::int32_t remainder = 0;

    // Counts down again from 10 seconds; the time-up line stays as it is.
    void starton_failtime();
    // Asks the session controller for the failure dialog at once, `t` seconds of game time from
    // now (a routine: it stops with the timer's object).
    void Delay(float t);

    // The display of `seconds` remaining: "0" + whole minutes + ":" + seconds with two digits
    // (75.4 shows 01:15, 600 shows 010:00, anything between -1 and 0 shows 00:00).
    static std::string display(float seconds);

    // One limit above 0 for each level position of a mode.
    void check_scene_values(const ValueCheck& check);

  protected:
    void start() override;
    void update() override;

  private:
    Routine fail_after(float seconds);
    // The limit of the level's position, or empty when the list has no such entry.
    const std::int32_t* limit() const;
};

void register_time_controller();

}  // namespace vandor
