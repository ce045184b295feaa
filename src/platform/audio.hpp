#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/audio_clip.hpp"
#include "platform/component.hpp"

namespace vandor {

// One sound playing on a source.
struct Voice {
    const AudioClipInfo* clip = nullptr;
    double remaining = 0.0;  // seconds left; infinite while looping
    bool one_shot = false;
    // Unique per start within a run, so the sound output tells a restarted clip from one going on.
    std::uint64_t serial = 0;
};

// A sound emitter on a scene object. `play` (re)starts its own clip (a music clip not while the
// music is muted), `play_one_shot` layers a clip over whatever plays; `stop` silences both. Sound
// advances in real time, and not at all while audio is paused.
class AudioSource : public Component {
  public:
    AudioClipRef clip;
    bool loop = false;
    bool play_on_awake = false;
    float volume = 1.0f;

    void play();
    void play_one_shot(const AudioClipRef& one_shot);
    void stop();
    bool is_playing() const { return !voices_.empty(); }
    const std::vector<Voice>& voices() const { return voices_; }

    // Advances the voices by `seconds` of sound.
    void advance(double seconds);

  protected:
    void on_enable() override;
    void update() override;
    void on_disable() override;

  private:
    std::vector<Voice> voices_;
};

// Global audio state: the pause switch that stops every source, including ones started later,
// and the music mute, under which no music track starts, in any scene, until it is lifted.
class AudioSystem {
  public:
    bool paused() const { return paused_; }
    void set_paused(bool paused) { paused_ = paused; }
    bool music_muted() const { return music_muted_; }
    void set_music_muted(bool muted) { music_muted_ = muted; }

  private:
    bool paused_ = false;
    bool music_muted_ = false;
};

void register_audio_types();

}  // namespace vandor
