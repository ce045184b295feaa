#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio_clip.hpp"

namespace vandor {

inline constexpr int kSampleRate = 48000;

// Mono samples in -1..1 of a catalogue clip, synthesised from a recipe per clip name (clicks,
// a gunshot per weapon kind, reload clacks and the dry click of an empty gun, explosion, hit,
// the hit marker's tick, head-shot ding, typing tick, level jingles and a looping music track),
// exactly as long as the catalogue says. A name without a recipe gives silence of its length, so a
// new catalogue entry never breaks the sound.
std::vector<float> synthesize_clip(const AudioClipInfo& clip, int sample_rate = kSampleRate);

// Samples kept as 16-bit integers: half the memory of floats, and all a mix needs.
using ClipSamples = std::vector<std::int16_t>;

// Every clip of the catalogue, ready to mix.
class ClipLibrary {
  public:
    // The clips by name, as floats in -1..1.
    explicit ClipLibrary(const std::unordered_map<std::string, std::vector<float>>& clips);
    static std::shared_ptr<const ClipLibrary> synthesize_all(int sample_rate = kSampleRate);
    const ClipSamples* find(std::string_view name) const;

    static constexpr float kScale = 32767.0f;

  private:
    ClipLibrary() = default;
    void add(const std::string& name, const std::vector<float>& samples);

    std::unordered_map<std::string, ClipSamples> clips_;
};

}  // namespace vandor
