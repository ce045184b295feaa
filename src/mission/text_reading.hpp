#pragma once

#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/routine.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

class AudioSource;

// Types a line character by character, with the typing sound of the object named "TypeSound".
// It waits in real time, so it types on while the game is paused: a line of k characters is
// complete 0.5 + 0.07 k seconds of real time after the start.
class TextReading : public Component {
  public:
    static constexpr double kStartSeconds = 0.5;
    static constexpr double kCharacterSeconds = 0.07;
    static constexpr const char* kTypeSoundName = "TypeSound";

    // Lines to type; the first is typed.
    std::vector<std::string> text{"Go & Kill the Enemies with the Laser Gun!!!"};
    // Where the characters go, after whatever it holds already.
    TextRef thisText;
    // The typing sound has been switched off.
    bool checkSound = false;

    // Switches the typing sound off for good: stopped, its object deactivated. Typing goes on.
    void soundEnd();

  protected:
    void start() override;

  private:
    Routine typing();
    // The audio source of the active object named kTypeSoundName, or null.
    AudioSource* type_sound() const;
    void set_sound(bool playing);
};

void register_text_reading();

}  // namespace vandor
