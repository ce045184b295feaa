#pragma once

#include <cstdint>
#include <optional>

namespace vandor {

// How a gun's trigger and magazine behave, whatever its shots do: the player's weapons and the
// enemies' guns alike.
struct GunTiming {
    // A gun that never runs dry and never reloads (an enemy's).
    static constexpr std::int32_t kBottomless = 0;

    float fire_interval = 0.3f;  // seconds of game time from one shot to the next
    std::int32_t magazine = 12;  // rounds in a full magazine, or kBottomless
    float reload_time = 1.5f;    // seconds of game time to refill it
    bool automatic = false;      // a held trigger keeps firing; otherwise one shot per pull
};

// The trigger and the magazine of one gun. Game time is passed in by the caller, so the rules
// hold at any frame or step rate: a held automatic fires at exactly its interval on average,
// never more than one shot in a call, and a pause in firing does not bank shots for later.
class GunAction {
  public:
    enum class Outcome {
        None,   // nothing happens this frame
        Fired,  // one round leaves the barrel
        Empty,  // a pull on an empty magazine: the dry click, and a reload follows
    };

    explicit GunAction(const GunTiming& timing) : timing_(timing), rounds_(timing.magazine) {}

    const GunTiming& timing() const { return timing_; }
    bool bottomless() const { return timing_.magazine == GunTiming::kBottomless; }
    std::int32_t rounds() const { return rounds_; }
    bool reloading() const { return reload_done_at_ >= 0.0; }
    // How much of the reload under way is done at game time `now`, 0 to 1; none without one.
    std::optional<float> reload_share(double now) const;

    // The trigger in the frame or step that ends at game time `now` and lasted `delta` seconds:
    // `held` while it is down, `pressed` when it went down since the last call.
    Outcome trigger(double now, double delta, bool held, bool pressed);
    // Starts refilling the magazine; false when it is full or a reload is under way.
    bool start_reload(double now);
    // Completes a reload that is due by `now`; true in the frame it completes.
    bool finish_reload(double now);
    // The gun is put away: a reload under way is lost.
    void cancel_reload() { reload_done_at_ = -1.0; }

  private:
    GunTiming timing_;
    std::int32_t rounds_;
    double ready_at_ = 0.0;         // game time of the next shot the mechanism allows
    double reload_done_at_ = -1.0;  // negative while no reload is under way
};

}  // namespace vandor
