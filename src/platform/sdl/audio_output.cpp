/*
 * Opens the sound device on a thread of its own and feeds it from the engine's voices. The
 * starting thread sets up the device, raises ready_ and only then builds the clips; until ready_
 * is set, the per-frame sync returns at once. After that the frame side passes voice requests to
 * the mixer and SDL's callback pulls the mixed samples out. Destruction joins the starting thread
 * before it looks at the device.
 */
#include "platform/sdl/audio_output.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio.hpp"
#include "platform/desktop_settings.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/reflection.hpp"
#include "platform/sdl/clip_synth.hpp"

namespace vandor {

namespace {

// True when the machine has neither a sound card nor a sound server: opening a device would
// only fill the terminal with the sound library's complaints.
bool no_sound_anywhere() {
    // A driver or server named in the environment counts as sound, so SDL gets to try it whatever
    // the checks below would find.
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return false;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        std::error_code ec;
        const std::filesystem::path dir(runtime);
        // Passing the error code keeps an unreadable folder from throwing; it then counts as
        // having no socket.
        if (std::filesystem::exists(dir / "pulse" / "native", ec) ||
            std::filesystem::exists(dir / "pipewire-0", ec))
            return false;
    }
    std::ifstream cards("/proc/asound/cards");
    const std::string text((std::istreambuf_iterator<char>(cards)),
                           std::istreambuf_iterator<char>());
    return text.empty() || text.find("no soundcards") != std::string::npos;
}

}  // namespace

// The thread starts in the body, once the members it uses are initialised. If it cannot be
// created, the same work runs here and the constructor blocks for it.
AudioOutput::AudioOutput(Log& log) : log_(log) {
    starter_ = SDL_CreateThread(&AudioOutput::run_start, "vandor-sound", this);
    if (!starter_) start();
}

int AudioOutput::run_start(void* self) {
    static_cast<AudioOutput*>(self)->start();
    return 0;
}

void AudioOutput::start() {
    if (no_sound_anywhere()) {
        log_.line("No sound: this machine has no sound card or sound server");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.line(std::string("No sound: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOutput::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the channel count may differ from what was asked; SDL converts rate and format itself,
    // so the mixer can rely on kSampleRate and floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        log_.line(std::string("No sound: ") + SDL_GetError());
        // Balances the successful init above, as the destructor does nothing when device_ is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Must be set before the device is unpaused, because the callback divides by it. SDL opens
    // devices paused.
    channels_ = have.channels;
    SDL_PauseAudioDevice(device_, 0);
    // Set before the slow synthesis, so voices are tracked meanwhile and find their samples when
    // the library arrives.
    ready_ = true;
    mixer_.set_library(ClipLibrary::synthesize_all());
}

void AudioOutput::wait_until_started() {
    if (!starter_) return;
    SDL_WaitThread(starter_, nullptr);
    // Cleared because a thread may be waited for only once; a later call, such as the
    // destructor's, then returns at once.
    starter_ = nullptr;
}

AudioOutput::~AudioOutput() {
    wait_until_started();
    if (device_ == 0) return;
    // Closing ends the callbacks, which use mixer_, before the members are destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::fill(void* self, Uint8* stream, int bytes) {
    auto& output = *static_cast<AudioOutput*>(self);
    // A buffer of 8192 bytes in stereo is 8192 / 4 / 2 = 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / output.channels_;
    output.mixer_.mix(reinterpret_cast<float*>(stream), frames, output.channels_);
}

void AudioOutput::sync(Engine& engine, const DesktopSettings& settings) {
    if (!ready_) return;
    const float music = settings.music_gain(), effects = settings.effects_gain();
    requests_.clear();
    for (Component* c : engine.components_of(*TypeRegistry::global().find<AudioSource>())) {
        const auto& source = static_cast<const AudioSource&>(*c);
        for (const Voice& v : source.voices()) {
            // An infinite remaining time marks a looping voice. It has no usable elapsed time, so
            // it starts at 0; a 2 second clip with 1.5 left starts at 0.5.
            const bool loop = std::isinf(v.remaining);
            const float category = is_music(*v.clip) ? music : effects;
            requests_.push_back({v.serial, v.clip->name, loop, source.volume * category,
                                 loop ? 0.0 : v.clip->length_seconds - v.remaining});
        }
    }
    mixer_.sync(requests_, engine.audio().paused());
}

}  // namespace vandor
