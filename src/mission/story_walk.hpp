#pragma once

#include "platform/component.hpp"
#include "platform/handles.hpp"

namespace vandor {

class ValueCheck;

// A cutscene's walking character: after `delay` seconds of game time it walks over level ground
// toward `target` at `speed` units a second, facing where it goes, and stops on arriving. With a
// CharacterController on its object it moves through it, so walls stop it and triggers on the
// way (the story's "End" marker) meet it as a real contact.
class StoryWalk : public Component {
  public:
    ObjectRef target;
    float speed = 1.5f;
    float delay = 0.0f;

    bool arrived() const { return arrived_; }
    void check_scene_values(const ValueCheck& check);

  protected:
    void start() override;
    void update() override;

  private:
    double waited_ = 0.0;
    bool arrived_ = false;
};

void register_story_walk();

}  // namespace vandor
