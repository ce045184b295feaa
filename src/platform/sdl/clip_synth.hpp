#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio_clip.hpp"

namespace vandor {

inline constexpr int kSampleRate = 48000;

// Mono samples in -1..1 of a catalogue clip, synthesised from a recipe per clip name (clicks,
// a gunshot per weapon kind, explosion, hit, head-shot ding, typing tick, level jingles and a
// looping music track), exactly as long as the catalogue says. A name without a recipe gives
// silence of its length, so a new catalogue entry never breaks the sound.
std::vector<float> synthesize_clip(const AudioClipInfo& clip, int sample_rate = kSampleRate);

// Every clip of the catalogue, ready to mix.
class ClipLibrary {
  public:
    explicit ClipLibrary(std::unordered_map<std::string, std::vector<float>> clips)
        : clips_(std::move(clips)) {}
    static std::shared_ptr<const ClipLibrary> synthesize_all(int sample_rate = kSampleRate);
    const std::vector<float>* find(std::string_view name) const;

  private:
    std::unordered_map<std::string, std::vector<float>> clips_;
};

}  // namespace vandor
