#pragma once

#include <SDL.h>

#include <atomic>
#include <vector>

#include "platform/sdl/audio_mixer.hpp"

namespace vandor {

class DesktopSettings;
class Engine;
class Log;

// The sound device: plays the engine's audio sources through the mixer at the desktop volumes.
// The device opens and the clip library is synthesised on a thread of their own, so the first
// frame waits for neither; until then sources play silently. Without a sound device the game
// runs silent, saying so once in the log.
class AudioOutput {
  public:
    // Call after the other SDL subsystems have started: the thread starts SDL's audio.
    explicit AudioOutput(Log& log);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Hands the mixer the voices of every playing source, once a frame. Music clips (names
    // starting with "music") take the music volume, every other clip the effects volume.
    void sync(Engine& engine, const DesktopSettings& settings);
    // Waits until the device has opened (or failed to): nothing of its start is then half done.
    void wait_until_started();

  private:
    static void fill(void* self, Uint8* stream, int bytes);
    static int run_start(void* self);
    void start();

    AudioMixer mixer_;
    SDL_AudioDeviceID device_ = 0;
    std::atomic<bool> ready_{false};
    int channels_ = 2;
    Log& log_;
    // An SDL thread rather than a std::thread: SDL frees what it keeps for a thread (its error
    // text) only when one of its own threads ends.
    SDL_Thread* starter_ = nullptr;
    std::vector<VoiceRequest> requests_;
};

}  // namespace vandor
