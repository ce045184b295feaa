#pragma once

#include <cstdint>
#include <string>

#include "platform/component.hpp"

namespace vandor {

// Milestone events for the engine's analytics events; every operation is static and sends one
// custom event without a parameter set, the number written into the name ("Selected_Level-1").
// A failed send is repeated once without a guard: only a failure of that repeat reaches the
// caller. The component itself does nothing; scene controls reach CustomEventModified and
// MainMenu through it.
class CustomAnalytics : public Component {
  public:
    static void CustomEventModified(const std::string& EventName);
    static void MainMenu(const std::string& EventName);
    static void GunSelection(std::int32_t GunName);
    static void ModeSelection(std::int32_t ModeName);
    static void LevelSelection(std::int32_t level);
    static void LevelStarted(std::int32_t level);
    static void LevelPause(std::int32_t level);
    static void LevelResume(std::int32_t level);
    static void LevelFail(std::int32_t level);
    static void LevelComplete(std::int32_t level);
    static void Restart(std::int32_t level);
    static void NextLevel(std::int32_t level);

  private:
    // The scene controls' way in: sends `event_name` as passed.
    void send_from_scene(std::string event_name);
    friend void register_custom_analytics();
};

void register_custom_analytics();

}  // namespace vandor
