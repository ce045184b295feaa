#pragma once

#include "platform/component.hpp"

namespace vandor {

// Removes its own object 2 seconds of game time after it starts.
class objectDestroy : public Component {
  public:
    static constexpr double kDelaySeconds = 2.0;

    // Destroys the component's own object (at the end of the frame).
    void destroyObj();

  protected:
    void start() override;
};

void register_object_destroy();

}  // namespace vandor
