#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/component.hpp"
#include "platform/handles.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

class AsyncSceneLoad;
class Routine;

// A loading panel whose bar follows the real progress of a background scene load, chosen by
// build position. There is no minimum display time: a fast load jumps the bar to full and
// switches at once. While it loads, the panel's line types `sentences` one character at a time.
class Load_Scene : public Component {
  public:
    ObjectRef load;
    ImageRef filling;
    TextRef dialog;
    std::string sentences;
    float TypingSpeed = 0.0f;  // seconds after each typed character

    // Begins loading the scene at build position `sceneIndex` behind the panel.
    void load_screen(std::int32_t sceneIndex);

  protected:
    void start() override;

  private:
    Routine loading(std::int32_t scene_index);
    Routine type_sentence();

    std::shared_ptr<AsyncSceneLoad> asyn;
};

void register_load_scene();

}  // namespace vandor
