#pragma once

#include "platform/component.hpp"
#include "platform/handles.hpp"

namespace vandor {

// The ON and OFF marks of a settings toggle, shown from the toggle's real state, so that they
// never disagree with what plays. The toggle's button calls `Refresh` after its own operation.
// The music marks also follow when the panel opens (the music mute lasts the whole run); the
// sound marks keep what the panel's start showed from the stored "Sound" until the first tap,
// since a stored "off" does not pause the audio of a new run.
class SettingIndicator : public Component {
  public:
    enum class Setting { Sound, Music };

    Setting setting = Setting::Sound;
    ObjectRef on;
    ObjectRef off;

    void Refresh();

  protected:
    void on_enable() override;
};

void register_setting_indicator();

}  // namespace vandor
