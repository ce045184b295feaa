#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vandor {

// The engine's bridge to the phone platform's Java classes and objects, as far as the game uses
// it: static fields of a class, new objects, and methods called by name with texts and objects.
// The desktop bridge knows the intent class and the player's current activity; starting a
// plain-text send intent hands the text to the desktop share (desktop_share.hpp). Anything else
// the bridge does not know is an EngineError naming the class and the member.
class JavaObject;
using JavaValue = std::variant<std::monostate, std::string, std::shared_ptr<JavaObject>>;

inline constexpr const char* kIntentClass = "android.content.Intent";
// The player class whose static "currentActivity" is the running activity.
inline constexpr const char* kPlayerClass = "vandor.Player";

class JavaClass {
  public:
    explicit JavaClass(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    JavaValue get_static(std::string_view field) const;

  private:
    std::string name_;
};

class JavaObject {
  public:
    // A new object of the class, made without arguments.
    explicit JavaObject(std::string class_name);
    const std::string& class_name() const { return class_name_; }
    JavaValue call(std::string_view method, const std::vector<JavaValue>& args = {});

  private:
    std::string text_argument(std::string_view method, const std::vector<JavaValue>& args,
                              std::size_t index) const;
    [[noreturn]] void unknown(std::string_view method) const;
    void start_activity(const JavaObject& intent) const;

    std::string class_name_;
    // The intent's content.
    std::string action_;
    std::string type_;
    std::map<std::string, std::string, std::less<>> extras_;
};

}  // namespace vandor
