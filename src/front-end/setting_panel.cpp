#include "front-end/setting_panel.hpp"

#include <string>

#include "game-state/pref_keys.hpp"
#include "platform/audio.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/prefs.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

namespace {

constexpr std::int32_t kSoundOn = 1;
constexpr std::int32_t kSoundMuted = 2;

// Mutes the music for the rest of the run (no track starts, in this scene or any later one) and
// stops the tracks playing now, or lifts the mute and starts this scene's tracks again.
void apply_music_mute(Engine& engine) {
    engine.audio().set_music_muted(SettingPanel::ismusic);
    const ClassInfo* audio = TypeRegistry::global().find<AudioSource>();
    if (!audio) return;
    for (Component* c : engine.components_of(*audio)) {
        auto& source = static_cast<AudioSource&>(*c);
        const AudioClipInfo* clip = source.clip.info();
        if (!clip || !is_music(*clip)) continue;
        if (SettingPanel::ismusic)
            source.stop();
        else if (!source.is_playing())
            source.play();
    }
}

void show(ObjectRef& indicator, bool shown) {
    if (GameObject* o = indicator.get()) o->set_active(shown);
}

}  // namespace

void SettingPanel::start() {
    const std::int32_t sound = engine().prefs().get_int(pref_keys::kSound);
    if (sound == kSoundOn) {
        show(soundON, true);
        show(soundOFF, false);
    }
    if (sound == kSoundMuted) {
        show(soundOFF, true);
        show(soundON, false);
    }
}

void SettingPanel::on_enable() {
    // The scene's slider value is only a starting guess: the device keeps its level across scenes.
    if (UiSlider* slider = MySLider.get())
        slider->set_value(static_cast<float>(engine().device().quality_level()));
}

void SettingPanel::Soundfun() {
    issound = !issound;
    engine().audio().set_paused(issound);
    engine().prefs().set_int(pref_keys::kSound, issound ? kSoundMuted : kSoundOn);
}

void SettingPanel::Musicfun() {
    ismusic = !ismusic;
    apply_music_mute(engine());
}

void SettingPanel::QualityFun() {
    const std::int32_t level = int32_from_number(MySLider->value());
    engine().log().line(std::to_string(level));
    engine().device().set_quality_level(level);
}

void register_setting_panel() {
    TypeRegistry::global()
        .component<SettingPanel>("SettingPanel")
        .field("MySLider", &SettingPanel::MySLider)
        .field("soundON", &SettingPanel::soundON)
        .field("soundOFF", &SettingPanel::soundOFF)
        .static_field("issound", &SettingPanel::issound)
        .static_field("ismusic", &SettingPanel::ismusic)
        .op("Soundfun", &SettingPanel::Soundfun)
        .op("Musicfun", &SettingPanel::Musicfun)
        .op("QualityFun", &SettingPanel::QualityFun)
        .reset([] {
            SettingPanel::issound = false;
            SettingPanel::ismusic = false;
        });
}

}  // namespace vandor
