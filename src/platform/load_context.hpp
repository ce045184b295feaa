#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene_file.hpp"

namespace vandor {

class GameObject;

// Where a scene value is being read from, and how its references resolve. Every error message
// names the file, the object path, the component and the field.
struct LoadContext {
    std::string file;
    std::string template_name;  // set while a template is built
    std::string object_path;
    std::string component;
    std::vector<std::string> field_path;
    std::vector<std::string>* errors = nullptr;
    std::function<GameObject*(std::string_view path)> find_object;
    std::function<TemplateRef(std::string_view name)> find_template;  // empty when unknown

    void error(std::string_view message) const;
    std::string location() const;
    // Appends the steps of a field written out in full ("All[2].AsociatedObjects"), so that each
    // step is shown like one the loader pushed itself.
    void add_field_steps(std::string_view field);

    // Pushes one step of a field path ("All", "[2]") for the lifetime of the scope.
    class Scope {
      public:
        Scope(LoadContext& ctx, std::string step) : ctx_(ctx) {
            ctx_.field_path.push_back(std::move(step));
        }
        // A list entry, shown as "[index]".
        Scope(LoadContext& ctx, std::size_t index) : ctx_(ctx) {
            std::string step = "[";
            step += std::to_string(index);
            step += ']';
            ctx_.field_path.push_back(std::move(step));
        }
        ~Scope() { ctx_.field_path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        LoadContext& ctx_;
    };
};

}  // namespace vandor
