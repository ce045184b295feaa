/*
 * Imitates on the desktop the few Java calls needed to share a text. A caller reads constants and
 * the current activity through JavaClass, fills an intent object by named calls, then passes it to
 * the activity's startActivity, which checks the intent and hands its text to the desktop share.
 * Unknown names and wrong arguments throw, while an intent that cannot be served is only logged.
 */
#include "platform/java_bridge.hpp"

#include "platform/desktop_share.hpp"
#include "platform/engine.hpp"

namespace vandor {

namespace {

constexpr const char* kActivityClass = "android.app.Activity";
constexpr const char* kActionSend = "android.intent.action.SEND";
constexpr const char* kExtraText = "android.intent.extra.TEXT";

std::string member_name(std::string_view class_name, std::string_view member) {
    return std::string(class_name) + "." + std::string(member);
}

}  // namespace

JavaValue JavaClass::get_static(std::string_view field) const {
    if (name_ == kIntentClass && field == "ACTION_SEND") return std::string(kActionSend);
    if (name_ == kIntentClass && field == "EXTRA_TEXT") return std::string(kExtraText);
    if (name_ == kPlayerClass && field == "currentActivity")
        return std::make_shared<JavaObject>(kActivityClass);
    throw EngineError("Java bridge: no static field " + member_name(name_, field));
}

JavaObject::JavaObject(std::string class_name) : class_name_(std::move(class_name)) {
    // Limits objects to two classes, which lets call() treat everything that is not an intent as
    // the activity.
    if (class_name_ != kIntentClass && class_name_ != kActivityClass)
        throw EngineError("Java bridge: cannot make an object of class " + class_name_);
}

JavaValue JavaObject::call(std::string_view method, const std::vector<JavaValue>& args) {
    if (class_name_ == kIntentClass) {
        if (method == "setAction") {
            action_ = text_argument(method, args, 0);
        } else if (method == "setType") {
            type_ = text_argument(method, args, 0);
        } else if (method == "putExtra") {
            // The right side is evaluated first, so a missing value throws before an entry for the
            // key is made. A repeated key replaces the earlier text.
            extras_[text_argument(method, args, 0)] = text_argument(method, args, 1);
        } else {
            unknown(method);
        }
        return {};
    }
    // The order matters: the count is tested before args[0] is touched, and the type before the
    // pointer is read. unknown() never returns, so the pointer used below is not null.
    if (method != "startActivity" || args.size() != 1 ||
        !std::holds_alternative<std::shared_ptr<JavaObject>>(args[0]) ||
        !std::get<std::shared_ptr<JavaObject>>(args[0]))
        unknown(method);
    start_activity(*std::get<std::shared_ptr<JavaObject>>(args[0]));
    return {};
}

std::string JavaObject::text_argument(std::string_view method, const std::vector<JavaValue>& args,
                                      std::size_t index) const {
    // Only the requested position is checked, so surplus arguments are ignored. The message counts
    // from 1, so index 0 is reported as argument 1.
    if (index >= args.size() || !std::holds_alternative<std::string>(args[index]))
        throw EngineError("Java bridge: " + member_name(class_name_, method) + " needs a text as " +
                          "argument " + std::to_string(index + 1));
    return std::get<std::string>(args[index]);
}

void JavaObject::unknown(std::string_view method) const {
    throw EngineError("Java bridge: no method " + member_name(class_name_, method) +
                      " for these arguments");
}

void JavaObject::start_activity(const JavaObject& intent) const {
    const auto text = intent.extras_.find(kExtraText);
    // All four conditions must hold before `text` may be dereferenced below. The action and type
    // start out empty, so an intent where either was never set ends here too.
    if (intent.class_name_ != kIntentClass || intent.action_ != kActionSend ||
        intent.type_ != "text/plain" || text == intent.extras_.end()) {
        // The desktop has nothing that takes other intents, like a phone without a fitting app.
        log_line("Java bridge: no desktop application for the intent " + intent.action_);
        return;
    }
    // Without a running engine there is no clock to ask, and the share gets time 0.
    const double now = Engine::has_current() ? Engine::current().clock().real_time() : 0.0;
    desktop_share().share_text(text->second, now);
}

}  // namespace vandor
