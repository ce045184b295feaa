#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vandor {

// A sound the game knows by name. The window front synthesises the samples; the headless engine
// only needs the length to tell whether a source is still playing.
struct AudioClipInfo {
    std::string name;
    double length_seconds;
};

// Music tracks have their own volume and their own mute; every other clip is an effect.
bool is_music(const AudioClipInfo& clip);

const std::vector<AudioClipInfo>& audio_clip_catalog();
const AudioClipInfo* find_audio_clip(std::string_view name);

// A scene's reference to a clip by name; empty means "no clip".
struct AudioClipRef {
    std::string name;
    const AudioClipInfo* info() const { return name.empty() ? nullptr : find_audio_clip(name); }
    explicit operator bool() const { return !name.empty(); }
};

}  // namespace vandor
