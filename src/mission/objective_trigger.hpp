#pragma once

#include <string>

#include "platform/component.hpp"

namespace vandor {

// The scene event of a Secure or Rescue objective: a trigger zone that, the first time the
// player (an object tagged "Player") enters it, completes the current objective and shows
// `message` on the highlighted line. It fires once per scene load, even when its object is
// switched off and on again. Needs a trigger Collider on its object.
class ObjectiveTrigger : public Component {
  public:
    // Shown through the sequencer's highlighted line; nothing is shown when empty.
    std::string message;
    // The zone's object is deactivated once reached.
    bool hide_when_reached = true;

    bool reached() const { return reached_; }

  protected:
    void awake() override;
    void on_trigger_enter(GameObject& other) override;

  private:
    bool reached_ = false;
};

void register_objective_trigger();

}  // namespace vandor
