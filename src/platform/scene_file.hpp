#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json_reader.hpp"

namespace vandor {

// A parsed scene file: its objects and the templates (reusable objects) it defines, kept as JSON
// until the scene is built. Parsed once and shared by every load of the scene.
struct SceneFile : std::enable_shared_from_this<SceneFile> {
    std::string name;  // display name for messages: the path as given
    nlohmann::json doc;
    std::map<std::string, const nlohmann::json*, std::less<>> templates;

    // Reads and parses `path`. Syntax errors and a wrong top-level shape are returned with their
    // line and column.
    static std::shared_ptr<const SceneFile> read(const std::filesystem::path& path,
                                                 std::vector<std::string>& errors);
    static std::shared_ptr<const SceneFile> parse(std::string name, std::string_view text,
                                                  std::vector<std::string>& errors);
    // Checks the top-level shape of an already parsed document.
    static std::shared_ptr<const SceneFile> from_document(std::string name, nlohmann::json doc,
                                                          std::vector<std::string>& errors);
};

// A designer's template, instantiated at run time (Engine::instantiate).
struct TemplateRef {
    std::shared_ptr<const SceneFile> scene;
    const nlohmann::json* def = nullptr;
    std::string name;

    explicit operator bool() const { return def != nullptr; }
};

}  // namespace vandor
