/*
 * Prepares the share text once on waking and sends it as a Java send intent from a coroutine.
 * isProcessing links the two halves: shareImage tests it, and the scope object inside share holds
 * it set while the coroutine runs.
 */
#include "front-end/native_share_script.hpp"

#include "front-end/menu_effects.hpp"
#include "platform/engine.hpp"
#include "platform/java_bridge.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/routine.hpp"

namespace vandor {

namespace {

// Clears the busy flag however the share ends, so a failed share cannot block the next one.
struct ProcessingScope {
    // Refers to the component's own flag, so the scope must not outlive the component.
    bool& flag;
    explicit ProcessingScope(bool& f) : flag(f) { flag = true; }
    ~ProcessingScope() { flag = false; }
    // A copy would clear the flag on its own destruction while the share was still running.
    ProcessingScope(const ProcessingScope&) = delete;
    ProcessingScope& operator=(const ProcessingScope&) = delete;
};

}  // namespace

void NativeShareScript::awake() {
    shareText = build_setting_text(engine(), "shareTitleLine");
    // message() puts no separator before this text, so any space or line break after the title has
    // to be part of the title setting.
    gameLink =
        std::string(kDownloadLine) + "\n " + build_setting_text(engine(), "storePageAddress");
}

void NativeShareScript::shareImage() {
    if (isProcessing) return;
    start_routine(share());
}

Routine NativeShareScript::share() {
    // Lives in the coroutine's frame, so the flag stays set across the wait below and is cleared
    // on return or on an exception.
    const ProcessingScope busy(isProcessing);
    co_await end_of_frame();
    const JavaClass intent_class(kIntentClass);
    auto intent = std::make_shared<JavaObject>(kIntentClass);
    intent->call("setAction", {intent_class.get_static("ACTION_SEND")});
    intent->call("putExtra", {intent_class.get_static("EXTRA_TEXT"), message()});
    intent->call("setType", {std::string("text/plain")});
    const JavaValue activity = JavaClass(kPlayerClass).get_static("currentActivity");
    std::get<std::shared_ptr<JavaObject>>(activity)->call("startActivity", {intent});
}

void register_native_share_script() {
    TypeRegistry::global()
        .component<NativeShareScript>("NativeShareScrript")
        .field("isProcessing", &NativeShareScript::isProcessing)
        .op("shareImage", &NativeShareScript::shareImage);
}

}  // namespace vandor
