/*
 * Loads a scene in the background while a panel shows the progress. load_screen starts up to two
 * independent routines: one polls the load each frame and releases the scene, the other types the
 * text. Neither waits for the other, so a quick load can finish before the sentence does.
 */
#include "front-end/load_scene.hpp"

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/routine.hpp"

namespace vandor {

namespace {

constexpr float kActivationProgress = 0.9f;

}  // namespace

void Load_Scene::start() {
    engine().clock().set_time_scale(1.0f);
}

void Load_Scene::load_screen(std::int32_t sceneIndex) {
    start_routine(loading(sceneIndex));
    // Typing is optional and is skipped when there is no text object or nothing to type.
    if (dialog && !sentences.empty()) start_routine(type_sentence());
}

Routine Load_Scene::loading(std::int32_t scene_index) {
    engine().clock().set_time_scale(1.0f);
    if (GameObject* panel = load.get()) panel->set_active(true);
    asyn = engine().scenes().load_async(scene_index);
    asyn->set_allow_scene_activation(false);
    while (!asyn->is_done()) {
        filling->set_fill_amount(asyn->progress());
        if (asyn->progress() >= kActivationProgress) {
            // Activation is allowed from 0.9 onwards, so the bar is set to full here instead of
            // stopping at 90%.
            filling->set_fill_amount(1.0f);
            asyn->set_allow_scene_activation(true);
        }
        co_await next_frame();
    }
}

Routine Load_Scene::type_sentence() {
    dialog->text.clear();
    for (std::size_t i = 0; i < sentences.size();) {
        // One character is a UTF-8 lead byte and its continuation bytes (10xxxxxx).
        std::size_t end = i + 1;
        // Keeps multi-byte characters whole: "é" is the bytes C3 A9, so both are appended in one
        // step and followed by a single wait.
        while (end < sentences.size() &&
               (static_cast<unsigned char>(sentences[end]) & 0xC0) == 0x80)
            ++end;
        dialog->text.append(sentences, i, end - i);
        i = end;
        co_await wait_seconds(TypingSpeed);
    }
}

void register_load_scene() {
    TypeRegistry::global()
        .component<Load_Scene>("Load_Scene")
        .field("load", &Load_Scene::load)
        .field("filling", &Load_Scene::filling)
        .field("dailog", &Load_Scene::dialog)
        .field("sentences", &Load_Scene::sentences)
        .field("TypingSpeed", &Load_Scene::TypingSpeed)
        .op("load_screen", &Load_Scene::load_screen);
}

}  // namespace vandor
