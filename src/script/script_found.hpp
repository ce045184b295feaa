#pragma once

#include <optional>
#include <string>
#include <utility>

namespace vandor {

// Something a script looked for: the value, or the sentence that says why there is none.
template <class T>
class ScriptFound {
  public:
    ScriptFound(T value) : value_(std::move(value)) {}  // NOLINT: found values convert freely
    static ScriptFound missing(std::string why) { return ScriptFound(std::move(why), 0); }

    explicit operator bool() const { return value_.has_value(); }
    const T& operator*() const { return *value_; }
    const T* operator->() const { return &*value_; }
    const std::string& problem() const { return problem_; }

  private:
    ScriptFound(std::string why, int) : problem_(std::move(why)) {}
    std::optional<T> value_;
    std::string problem_;
};

}  // namespace vandor
