/*
 * Adds up the playing voices into one mono signal, limits it softly and copies it to each output
 * channel. The frame side replaces the set of voices and the clip library, while the sound
 * callback reads them and moves their positions on, so both sides take the mutex. Voices are
 * matched between frames by serial, which lets a sound run on undisturbed.
 */
#include "platform/sdl/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/sdl/clip_synth.hpp"

namespace vandor {

void AudioMixer::resolve(Playing& p) const {
    // A voice that already has its samples is left alone, so its position is not set back. The
    // callers hold the mutex.
    if (p.samples || !library_) return;
    p.samples = library_->find(p.clip);
    if (!p.samples) return;
    // Clips that arrive late start where the engine thinks they are by now.
    p.position = static_cast<std::size_t>(std::max(0.0, p.start_seconds) * kSampleRate);
}

void AudioMixer::set_library(std::shared_ptr<const ClipLibrary> library) {
    std::lock_guard lock(mutex_);
    library_ = std::move(library);
    for (Playing& p : playing_) resolve(p);
}

void AudioMixer::sync(const std::vector<VoiceRequest>& voices, bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
    // Voices whose serial is gone are dropped first, which leaves only those that need a new gain
    // in the search below.
    std::erase_if(playing_, [&](const Playing& p) {
        return std::none_of(voices.begin(), voices.end(),
                            [&](const VoiceRequest& v) { return v.serial == p.serial; });
    });
    for (const VoiceRequest& v : voices) {
        const auto it = std::find_if(playing_.begin(), playing_.end(),
                                     [&](const Playing& p) { return p.serial == v.serial; });
        if (it != playing_.end()) {
            it->gain = v.gain;
            continue;
        }
        Playing p{v.serial, v.clip, nullptr, 0, v.elapsed, v.loop, v.gain};
        resolve(p);
        playing_.push_back(std::move(p));
    }
}

void AudioMixer::mix(float* out, int frames, int channels) {
    const auto count = static_cast<std::size_t>(std::max(frames, 0));
    // Only the mixing call uses this buffer, so it is filled before the lock and read after it,
    // keeping the locked stretch short.
    scratch_.assign(count, 0.0f);
    {
        std::lock_guard lock(mutex_);
        if (!paused_) {
            for (Playing& p : playing_) {
                // An empty clip has to be skipped here: a looping one would go back to position 0
                // and read a sample that does not exist.
                if (!p.samples || p.samples->empty()) continue;
                const ClipSamples& s = *p.samples;
                const float gain = p.gain / ClipLibrary::kScale;
                for (std::size_t i = 0; i < count; ++i) {
                    if (p.position >= s.size()) {
                        // A finished voice stays in the list, silent, until a sync no longer names
                        // its serial.
                        if (!p.loop) break;
                        p.position = 0;
                    }
                    scratch_[i] += static_cast<float>(s[p.position++]) * gain;
                }
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Soft limit: several loud voices at once bend instead of clipping harshly.
        const float x = scratch_[i], knee = 0.6f;
        // Up to the knee the signal passes unchanged; above it tanh bends it towards 1. A sum of
        // 1.0 comes out as 0.6 + 0.4 * tanh(1), about 0.90.
        const float v =
            std::abs(x) <= knee
                ? x
                : std::copysign(
                      knee + (1.0f - knee) * std::tanh((std::abs(x) - knee) / (1.0f - knee)), x);
        for (int c = 0; c < channels; ++c) out[i * static_cast<std::size_t>(channels) + c] = v;
    }
}

std::size_t AudioMixer::voice_count() const {
    std::lock_guard lock(mutex_);
    return playing_.size();
}

}  // namespace vandor
