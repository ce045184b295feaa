#pragma once

#include <optional>
#include <string_view>

#include "platform/arg.hpp"

namespace vandor {

class Engine;
class GameObject;

// The bot's finger on the UI. It looks for a button the way a player reads one, by what it does
// (the operation its tap calls), and taps it through the same path as a play script's tap.
class Finger {
  public:
    explicit Finger(Engine& engine) : engine_(engine) {}

    // The button on screen (active in hierarchy) whose on-click calls `op` of a `component`
    // component, with `arg` when one is given; the last in scene order when several show. With
    // `tappable`, only an interactable one.
    GameObject* find(std::string_view component, std::string_view op,
                     const std::optional<Arg>& arg = std::nullopt, bool tappable = true) const;
    // Taps that button; false when none shows. An interstitial advert over the game is closed
    // first, as a player closes it before anything else can be touched.
    bool tap(std::string_view component, std::string_view op,
             const std::optional<Arg>& arg = std::nullopt);
    // Taps `button` when it shows and can be tapped; false otherwise.
    bool tap(GameObject* button);
    // Closes an interstitial advert that covers the game; false when none shows.
    bool close_advert();

  private:
    Engine& engine_;
};

}  // namespace vandor
