#pragma once

#include "platform/component.hpp"

namespace vandor {

// Switches its own object off 6 seconds of game time after it starts.
class disableObject : public Component {
  public:
    static constexpr double kDelaySeconds = 6.0;

    // Deactivates the component's own object.
    void offObject();

  protected:
    void start() override;
};

void register_disable_object();

}  // namespace vandor
