/*
 * Tracks what each source is playing as a list of voices with the seconds they have left. Starting
 * a clip adds a voice, and each update takes off real time and drops the finished ones, unless
 * audio is paused.
 */
#include "platform/audio.hpp"

#include <algorithm>

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

namespace {
// One counter serves all sources; it starts at 1, so 0 remains the mark of a Voice not given a
// serial.
std::uint64_t next_voice_serial() {
    static std::uint64_t serial = 0;
    return ++serial;
}
}  // namespace

void AudioSource::on_enable() {
    if (play_on_awake) play();
}

void AudioSource::on_disable() {
    voices_.clear();
}

void AudioSource::play() {
    // Runs before the checks below, so the source's own clip falls silent even when the new start
    // is refused. One-shots play on.
    std::erase_if(voices_, [](const Voice& v) { return !v.one_shot; });
    const AudioClipInfo* info = clip.info();
    if (!info || !is_active_and_enabled()) return;
    if (is_music(*info) && engine().audio().music_muted()) return;
    voices_.push_back(Voice{info,
                            loop ? std::numeric_limits<double>::infinity() : info->length_seconds,
                            false, next_voice_serial()});
}

void AudioSource::play_one_shot(const AudioClipRef& one_shot) {
    const AudioClipInfo* info = one_shot.info();
    if (!info || !is_active_and_enabled()) return;
    voices_.push_back(Voice{info, info->length_seconds, true, next_voice_serial()});
}

void AudioSource::stop() {
    voices_.clear();
}

void AudioSource::advance(double seconds) {
    // Subtracting from infinity leaves infinity, so a looping voice never runs out here.
    for (Voice& v : voices_) v.remaining -= seconds;
    std::erase_if(voices_, [](const Voice& v) { return v.remaining <= 0.0; });
}

void AudioSource::update() {
    if (!engine().audio().paused()) advance(engine().clock().unscaled_delta_time());
}

void register_audio_types() {
    TypeRegistry::global()
        .component<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("play_on_awake", &AudioSource::play_on_awake)
        .field("volume", &AudioSource::volume)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
}

}  // namespace vandor
