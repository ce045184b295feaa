#pragma once

#include <cstdint>
#include <string>

namespace vandor {

// Milestone events for the analytics service: one static operation per milestone, the number in
// the event name itself. A failure of the service is logged ("Analytics: Error in Analytics: ...")
// and never reaches the caller.
class FireBaseCustomAnalytics {
  public:
    FireBaseCustomAnalytics() = delete;

    // Cached "ConsentValue"; -1 until getConsentValue reads it.
    inline static std::int32_t ConsentValue = -1;

    // These four log "level  " + level first and keep the blanks of `level`.
    static void logLevelStarted(const std::string& level);
    static void logLevelSelection(const std::string& level);
    static void logGunSelection(const std::string& level);
    static void logNotificationOpened(const std::string& level);

    // These replace every blank of `level` (of `eventName`) by "_".
    static void logLevelFailed(const std::string& level);
    static void logLevelPaused(const std::string& level);
    static void logLevelCompleted(const std::string& level);
    static void logLevelStarted(const std::string& world, const std::string& level,
                                const std::string& levelNo);
    static void logLevelFailed(const std::string& world, const std::string& level,
                               const std::string& levelNo);
    static void logLevelCompleted(const std::string& world, const std::string& level,
                                  const std::string& levelNo);
    static void logDesignEvent(const std::string& eventName);

    // The cached consent value; reads the store again while the cache is 1 or less.
    static std::int32_t getConsentValue();
};

void register_fire_base_custom_analytics();

}  // namespace vandor
