#include "mission/text_reading.hpp"

#include "platform/audio.hpp"
#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/scene_problem.hpp"

namespace vandor {

namespace {

// Length in bytes of the UTF-8 character that starts at `at`, so that no half character is
// ever shown.
std::size_t character_length(const std::string& line, std::size_t at) {
    std::size_t end = at + 1;
    while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

}  // namespace

void TextReading::start() {
    checkSound = false;
    start_routine(typing());
}

Routine TextReading::typing() {
    // Each character is due at a fixed time from the start, so frame lengths never add up into
    // a later finish, and a long frame types every character that came due during it.
    const Clock& clock = engine().clock();
    const double first_due = clock.real_time() + kStartSeconds;
    co_await wait_real_seconds(kStartSeconds);
    if (text.empty()) {
        report_scene_problem(*this, "text", "empty; nothing is typed");
        co_return;
    }
    if (!thisText) {
        report_scene_problem(*this, "thisText", "not set; nothing is typed");
        co_return;
    }
    const std::string line = text.front();
    if (!checkSound) set_sound(true);
    std::size_t at = 0;
    for (int typed = 1; at < line.size(); ++typed) {
        const double due = first_due + kCharacterSeconds * typed;
        if (clock.real_time() + kTimeEpsilon < due)
            co_await wait_real_seconds(due - clock.real_time());
        const std::size_t length = character_length(line, at);
        // Looked up again after every wait: the label may have gone meanwhile.
        if (UiText* out = thisText.get()) out->text += line.substr(at, length);
        at += length;
    }
    if (!checkSound) set_sound(false);
}

AudioSource* TextReading::type_sound() const {
    GameObject* holder = engine().find(kTypeSoundName);
    return holder ? holder->get_component<AudioSource>() : nullptr;
}

void TextReading::set_sound(bool playing) {
    AudioSource* sound = type_sound();
    if (!sound)
        return report_scene_problem(*this, "",
                                    "no active object named \"TypeSound\" with an AudioSource; "
                                    "the line is typed without sound");
    if (playing)
        sound->play();
    else
        sound->stop();
}

void TextReading::soundEnd() {
    if (AudioSource* sound = type_sound()) sound->stop();
    if (GameObject* holder = engine().find(kTypeSoundName)) holder->set_active(false);
    checkSound = true;
}

void register_text_reading() {
    TypeRegistry::global()
        .component<TextReading>("TextReading")
        .field("text", &TextReading::text)
        .field("thisText", &TextReading::thisText)
        .field("checkSound", &TextReading::checkSound)
        .op("soundEnd", &TextReading::soundEnd);
}

}  // namespace vandor
