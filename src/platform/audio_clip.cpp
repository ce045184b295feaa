/*
 * Holds the fixed table of sounds with their lengths in seconds and finds entries by exact name.
 */
#include "platform/audio_clip.hpp"

namespace vandor {

// The table is built on the first call and never changes, so pointers to its entries stay valid
// while voices play.
const std::vector<AudioClipInfo>& audio_clip_catalog() {
    static const std::vector<AudioClipInfo> kClips = {
        {"button_click", 0.08},  {"gunshot_pistol", 0.35},
        {"gunshot_rifle", 0.25}, {"gunshot_shotgun", 0.6},
        {"gunshot_sniper", 0.8}, {"gunshot_launcher", 0.9},
        {"explosion", 1.6},      {"hit", 0.15},
        {"headshot", 0.4},       {"typing", 0.05},
        {"level_complete", 2.5}, {"level_failed", 2.5},
        {"reload", 0.7},         {"dry_fire", 0.1},
        {"hurt", 0.3},           {"heartbeat", 0.5},
        {"hit_marker", 0.12},    {"music", 32.0},
    };
    return kClips;
}

// Goes by prefix, so a clip named music_menu would count as music too.
bool is_music(const AudioClipInfo& clip) {
    return clip.name.starts_with("music");
}

// Returns null for an unknown name, which callers must check.
const AudioClipInfo* find_audio_clip(std::string_view name) {
    for (const AudioClipInfo& clip : audio_clip_catalog())
        if (clip.name == name) return &clip;
    return nullptr;
}

}  // namespace vandor
