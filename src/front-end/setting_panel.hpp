#pragma once

#include "platform/component.hpp"
#include "platform/handles.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

// The settings panel: the sound toggle (pauses all audio), the music toggle (mutes the music)
// and the graphics quality slider.
class SettingPanel : public Component {
  public:
    // Quality slider; its value is a quality level index.
    SliderRef MySLider;
    ObjectRef soundON;
    ObjectRef soundOFF;
    // True while the sound toggle has all audio paused; false at every application start, so the
    // first tap of a run always pauses.
    inline static bool issound = false;
    // True while the music toggle has the music muted.
    inline static bool ismusic = false;

    // Sound toggle: pauses or resumes all audio and stores "Sound" (2 muted, 1 on). It leaves the
    // indicators to the scene's wiring.
    void Soundfun();
    // Music toggle: flips ismusic and mutes the music of every scene of the run, or lifts the
    // mute and restarts the loaded scene's music.
    void Musicfun();
    // The slider's value truncated toward zero becomes the graphics quality level (not stored).
    void QualityFun();

  protected:
    // Shows the indicator of the stored "Sound"; other values leave the scene's choice.
    void start() override;
    // The quality slider shows the level the device uses, without choosing it again.
    void on_enable() override;
};

void register_setting_panel();

}  // namespace vandor
