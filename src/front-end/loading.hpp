#pragma once

#include "platform/component.hpp"

namespace vandor {

class UiImage;

// A busy spinner for a loading panel: the ring turns about its own z axis in game time while its
// visible arc (a radially filled image) grows to 0.3 and shrinks to 0.02 by fixed steps per
// frame. The turn is the object's own transform; the arc is the image on the same object.
class Loading : public Component {
  public:
    float rotateSpeed = 200.0f;  // degrees per second
    float openSpeed = 0.005f;    // fill added per frame while growing
    float closeSpeed = 0.01f;    // fill removed per frame while shrinking

  protected:
    void start() override;
    void update() override;

  private:
    friend void register_loading();

    bool up = false;
    UiImage* imageComp = nullptr;
};

void register_loading();

}  // namespace vandor
