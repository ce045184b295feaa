#include "platform/platform_types.hpp"

#include "platform/audio.hpp"

namespace vandor {

void register_platform_types() {
    register_audio_types();
}

}  // namespace vandor
