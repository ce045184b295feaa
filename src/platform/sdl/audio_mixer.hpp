#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vandor {

class ClipLibrary;

// A voice the engine is playing, as the mixer should hear it this frame.
struct VoiceRequest {
    std::uint64_t serial;  // the engine voice's serial: same serial, same sound going on
    std::string clip;
    bool loop;
    float gain;      // source volume times the category's volume
    double elapsed;  // seconds already played, where a voice new to the mixer starts
};

// Mixes the engine's voices into the sound device's buffer. The main thread tells it once a
// frame which voices play (`sync`); the device's thread pulls samples (`mix`). A voice keeps its
// own position from when the mixer first hears it, so sound never stutters with the frame rate.
class AudioMixer {
  public:
    // The clips to play; voices of clips not yet in a library stay silent until one arrives.
    void set_library(std::shared_ptr<const ClipLibrary> library);
    // New serials start at their elapsed time, missing ones stop, the others take the new gain.
    // While paused nothing is heard and no voice moves on.
    void sync(const std::vector<VoiceRequest>& voices, bool paused);
    // Writes `frames` frames of `channels` interleaved samples (the same mono mix on each).
    void mix(float* out, int frames, int channels);
    std::size_t voice_count() const;

  private:
    struct Playing {
        std::uint64_t serial;
        std::string clip;
        const std::vector<std::int16_t>* samples;  // null until the library has the clip
        std::size_t position;
        double start_seconds;
        bool loop;
        float gain;
    };
    void resolve(Playing& p) const;

    mutable std::mutex mutex_;
    std::shared_ptr<const ClipLibrary> library_;
    std::vector<Playing> playing_;
    std::vector<float> scratch_;
    bool paused_ = false;
};

}  // namespace vandor
